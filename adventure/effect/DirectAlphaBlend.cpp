/*
 * Fades a texture by writing an alpha taken from counter_ into it on each update; draw shows it
 * with the alpha last set. Without a texture the count still runs and finishes.
 */
#include "adventure/effect/DirectAlphaBlend.h"

#include "classlib/util/Saturated.h"
#include <algorithm>

namespace kado::adv::effect {

bool DirectAlphaBlend::update(bool skip)
{
    if (counter_ < 255) {
        counter_ = kolt::util::addSaturated(counter_, step_);
    }
    bool finished = false;
    // From 0, step 85 hits 255 on the third call and finishes there; step 100 overshoots on the
    // third and finishes on the fourth.
    if (counter_ == 255) {
        finished = true;
    } else if (skip) {
        counter_ = 255;
        finished = true;
    } else if (counter_ > 255) {
        // Lands on 255 now and finishes on the next step.
        counter_ = 255;
    }
    Picture* texture = getTexture();
    if (texture != nullptr) {
        texture->setAlpha(std::clamp(in_ ? counter_ : 255 - counter_, 0, 255));
        if (finished) {
            texture->setAlpha(in_ ? 255 : 0);
        }
    }
    return finished;
}

void DirectAlphaBlend::draw(Canvas& canvas, int x, int y) const
{
    if (Picture* texture = getTexture()) {
        canvas.drawPicture(texture, x, y, COLOR_WHITE);
    }
}

}  // namespace kado::adv::effect
