/*
 * Fades a picture from alpha 255 while its scale moves from startScale towards endScale in equal
 * steps, after an optional delay spent at alpha 0.
 */
#include "action/obj/ExpandEffect.h"

#include "action/obj/ObjectDraw.h"

#include <algorithm>

namespace morva::action::obj {

// Both steps divide by the clamped member, which its place in the class sets before them; 30
// frames give an alphaStep of 8.
ExpandEffect::ExpandEffect(int32_t drawMode, int32_t frames, float endScale, float startScale)
    : drawMode(drawMode),
      frames(std::max(frames, 1)),
      // At least one step, so the fade always reaches its end.
      alphaStep(std::max(255 / this->frames, 1)),
      scaleStep((endScale - startScale) / static_cast<float>(this->frames))
{
    scale = startScale;
}

bool ExpandEffect::updateEffect()
{
    counter += 1;
    if (counter < delay) {
        alpha = 0;
    } else {
        // With a delay of 0 the counter is already 1 here, and alpha starts from its initial 255
        // instead.
        if (counter == delay) {
            alpha = 255;
        }
        alpha -= alphaStep;
        scale += scaleStep;
    }
    if (animation != nullptr) {
        animation->setAlpha(alpha);
    }
    return counter - delay >= frames;
}

bool ExpandEffect::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (currentPicture() != nullptr) {
        DrawRequest request = effectRequest(drawMode, scale, scale);
        request.atOnce = false;
        ObjectDraw::submit(dxg, request);
    }
    return false;
}

}  // namespace morva::action::obj
