/*
 * Steps a collectable through its drift, gravity and limited life, and gives it its picture.
 * loadTexture has to register that picture before setupImage looks it up.
 */
#include "action/obj/Item.h"

#include "action/obj/IObjectWorld.h"

namespace morva::action::obj {

bool Item::update()
{
    if (!frozen) {
        vx += driftX;
        x += whole(vx);
        driftX = 0.0F;
        applyGravity();
    }
    if (life <= 0) {
        return false;
    }
    lifeCounter += 1;
    if (lifeCounter == life) {
        return true;
    }
    // With a life of 100 the alpha flips at counts 60, 70, 80 and 90.
    if (lifeCounter >= life * 3 / 5 && lifeCounter % 10 == 0 && itemState != nullptr) {
        itemState->setAlpha(itemState->getAlpha() == 255 ? 0 : 255);
    }
    return false;
}

void Item::loadTexture()
{
    const kolt::KString path(getImage());
    owner->registerTexture(path, owner->readPicture(path, 0, 0, -1));
}

void Item::setupImage()
{
    setTexture(owner->findTexture(kolt::KString(getImage())));
    itemState = animation;
    itemState->setAlpha(255);
}

}  // namespace morva::action::obj
