/*
 * Fades an after-image while keeping it at an offset from its character. Each update lowers alpha
 * and passes it to the animation, and the effect finishes when alpha reaches 0 or the character's
 * handle reads null.
 */
#include "action/obj/AlphaChaseEffect.h"

#include "action/obj/CharaObject.h"
#include "action/obj/ObjectDraw.h"

#include <algorithm>

namespace morva::action::obj {

AlphaChaseEffect::AlphaChaseEffect(CharaObject* chara, int32_t frames, int32_t startAlpha, int32_t offsetX,
                                   int32_t offsetY, int32_t delay, int32_t drawMode)
    : chara(chara),
      frames(std::max(frames, 1)),
      startAlpha(startAlpha),
      alpha(startAlpha),
      alphaStep(std::max(startAlpha / this->frames * 2, 1)),
      offsetX(offsetX),
      offsetY(offsetY),
      delay(delay),
      drawMode(drawMode)
{
}

bool AlphaChaseEffect::updateEffect()
{
    const CharaObject* target = chara.get();
    if (target == nullptr) {
        return true;
    }
    counter += 1;
    // During the delay the effect is invisible and does not follow the character yet.
    if (counter < delay) {
        if (animation != nullptr) {
            animation->setAlpha(0);
        }
        return false;
    }
    if (counter == delay) {
        alpha = startAlpha;
    }
    alpha -= alphaStep;
    // The offset is mirrored by the effect's own facing, not the character's.
    x = target->x + (facingRight ? offsetX : -offsetX);
    y = target->y + offsetY;
    if (animation != nullptr) {
        animation->setAlpha(alpha);
    }
    return alpha <= 0;
}

bool AlphaChaseEffect::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (currentPicture() != nullptr) {
        ObjectDraw::submit(dxg, effectRequest(drawMode, scale, scaleY));
    }
    return false;
}

}  // namespace morva::action::obj
