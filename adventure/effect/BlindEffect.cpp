/*
 * Cuts the axis into slats and sizes them from counter_, which update runs up to the band width.
 */
#include "adventure/effect/BlindEffect.h"

namespace kado::adv::effect {

bool BlindEffect::update(bool skip) { return advanceTo(bandWidth_, step_, skip); }

ShiftEffect::Quad BlindEffect::slat(const SweepAxis& axis, int j) const
{
    const int b = bandWidth_;
    const int c = counter_;
    const int alpha = color_.getAlpha();
    if (in_) {
        // Reversing pins the far edge instead of the near one: band 30 at count 10 leaves 10 to 30
        // rather than 0 to 20.
        return axis.band(reverse_ ? j * b + c : j * b, b - c, alpha);
    }
    return axis.band(reverse_ ? (j + 1) * b - c : j * b, c, alpha);
}

std::vector<ShiftEffect::Quad> BlindEffect::quads() const
{
    const SweepAxis axis(vertical_, width_, height_);
    const int slats = axis.span() / bandWidth_;
    std::vector<Quad> out;
    // The inclusive bound covers the remainder: 800 / 30 is 26, and slat 26 spans 780 to 810.
    for (int j = 0; j <= slats; ++j) {
        out.push_back(slat(axis, j));
    }
    return out;
}

}  // namespace kado::adv::effect
