/*
 * Moves, shrinks and ends a spirit by its remaining value: the value sets the drawn scale, and
 * update returns true once it is used up. The pull and the draining come from the callers of
 * homeOn and takeUnits. The picture has to be registered, as loadTexture does, before loadImage
 * looks it up.
 */
#include "action/obj/EvilSpirit.h"

#include "action/obj/Heading.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectDraw.h"
#include "classlib/util/TrigonometricalFunctionList.h"

#include <algorithm>

namespace morva::action::obj {

EvilSpirit::EvilSpirit(int32_t value) : ActionObject(KIND_SPIRIT), initialValue(value), value(value)
{
    rescale();
}

// A value of 25 draws at half size, 50 at full size, and from 150 up the scale stays at 3.
void EvilSpirit::rescale()
{
    spiritScale = std::min(static_cast<float>(value) / 50.0F, 3.0F);
}

bool EvilSpirit::update()
{
    spiritCounter += 1;
    if (spiritCounter % 2 == 0) {
        y -= 1;
    }
    if (spiritMode == MODE_ABSORBED) {
        spinAngle += 5;
    } else if (spiritMode == MODE_DRIFT && spiritCounter % 4 == 0 && spiritState != nullptr) {
        spiritState->advance(1);
    }
    if (spinAngle >= 360) {
        spinAngle -= 360;
    }
    // 10000 divides by both 2 and 4, so the wrap to 0 keeps the rhythm of the rise and the frames.
    if (spiritCounter == 10000) {
        spiritCounter = 0;
    }
    return value <= 0;
}

bool EvilSpirit::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (animation == nullptr || animation->getPicture() == nullptr) {
        return true;
    }
    DrawRequest request = spriteRequest();
    request.angle = spinAngle;
    request.scaleX = spiritScale;
    request.scaleY = spiritScale;
    ObjectDraw::submit(dxg, request);
    return true;
}

void EvilSpirit::loadImage()
{
    setTexture(owner->findTexture(kolt::KString(IMAGE)));
    // This is the same pointer as animation, not a second state; while it is null, update and
    // takeUnits skip their frame changes.
    spiritState = animation;
    spiritState->setAlpha(255);
}

void EvilSpirit::loadTexture()
{
    const kolt::KString path(IMAGE);
    owner->registerTexture(path, owner->readPicture(path, 32, 32, 16));
}

void EvilSpirit::homeOn(int32_t receiverX, int32_t receiverY)
{
    const int32_t dx = receiverX - x;
    const int32_t dy = receiverY - y;
    const int32_t distanceSquared = dx * dx + dy * dy;
    if (distanceSquared > HOMING_RANGE_SQUARED) {
        return;
    }
    const int32_t heading = wholeDegreesTowards(dx, dy);
    // The pull grows as the distance shrinks: the speed is 0 at 300 pixels, 3.75 at 150 and nearly
    // 5 close by.
    const float speed = (1.0F - static_cast<float>(distanceSquared) / static_cast<float>(HOMING_RANGE_SQUARED)) * 5.0F;
    const int32_t oldX = x;
    const int32_t oldY = y;
    x += whole(speed * kolt::util::TrigonometricalFunctionList::cos(heading));
    y += whole(speed * kolt::util::TrigonometricalFunctionList::sin(heading));
    // A spirit never overshoots: passing the receiver puts it on it.
    if ((oldX <= receiverX && x >= receiverX) || (oldX >= receiverX && x <= receiverX)) {
        x = receiverX;
    }
    if ((oldY <= receiverY && y >= receiverY) || (oldY >= receiverY && y <= receiverY)) {
        y = receiverY;
    }
}

int32_t EvilSpirit::takeUnits(int32_t rate)
{
    spiritMode = MODE_ABSORBED;
    // Above 50 the passed rate is replaced: a value of 1000 gives 20 * 20 = 400 units, 120 gives
    // 4, and 51 to 99 give 1.
    if (value > 50) {
        const int32_t part = value / 50;
        rate = part * part;
    }
    value -= rate;
    rescale();
    if (spiritState != nullptr) {
        spiritState->setFrame(0);
    }
    return rate;
}

}  // namespace morva::action::obj
