/*
 * Fades by writing the counter, reversed for an in, into the picture's alpha, while the
 * full-screen quad carries the colour's own alpha.
 */
#include "adventure/effect/FadeEffect.h"

#include <algorithm>

namespace kado::adv::effect {

bool FadeEffect::update(bool skip)
{
    advanceTo(255, speed_, skip);
    if (Picture* texture = getTexture()) {
        texture->setAlpha(std::clamp(in_ ? 255 - counter_ : counter_, 0, 255));
    }
    return finished_;
}

std::vector<ShiftEffect::Quad> FadeEffect::quads() const
{
    // At picture alpha 0 there is nothing to draw.
    const Picture* texture = getTexture();
    if (texture == nullptr || texture->getAlpha() <= 0) {
        return {};
    }
    return {{0, 0, width_, height_, color_.getAlpha()}};
}

}  // namespace kado::adv::effect
