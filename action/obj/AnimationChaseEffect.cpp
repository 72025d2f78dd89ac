#include "action/obj/AnimationChaseEffect.h"

#include "action/obj/CharaObject.h"
#include "action/obj/ObjectDraw.h"

#include <algorithm>

namespace morva::action::obj {

AnimationChaseEffect::AnimationChaseEffect(CharaObject* chara, float scale) : chara(chara)
{
    this->scale = scale;
    animating = false;  // the frames step here, and their wrap ends the effect
}

bool AnimationChaseEffect::updateEffect()
{
    const CharaObject* target = chara.get();
    if (target == nullptr) {
        return true;
    }
    counter += 1;
    if (counter < 0) {
        return false;
    }
    // Without a picture there is nothing to run through.
    bool wrapped = animation == nullptr;
    if (animation != nullptr && counter % std::max(frameStep, 1) == 0) {
        wrapped = animation->advance(1);
    }
    x = target->x + (facingRight ? offsetX : -offsetX);
    y = target->y + offsetY;
    return wrapped;
}

bool AnimationChaseEffect::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (counter >= 0 && currentPicture() != nullptr) {
        ObjectDraw::submit(dxg, effectRequest(drawMode, scale, scale));
    }
    return false;
}

}  // namespace morva::action::obj
