/*
 * Places two solid halves, each with a soft band a fifth of the axis wide on its inner edge, and
 * derives their positions from counter_. endCount and quads must agree on that fifth, or the bands
 * would not clear the screen by the last count.
 */
#include "adventure/effect/CurtainEffect.h"

namespace kado::adv::effect {

int CurtainEffect::endCount() const
{
    const int span = vertical_ ? height_ : width_;
    // For 800 pixels this is 160 + 400 = 560.
    return span / 5 + span / 2;
}

bool CurtainEffect::update(bool skip) { return advanceTo(endCount(), speed_, skip); }

std::vector<ShiftEffect::Quad> CurtainEffect::quads() const
{
    const SweepAxis axis(vertical_, width_, height_);
    const int span = axis.span();
    const int half = span / 2;
    const int n = span / 5;
    const int c = counter_;
    const int solidAlpha = color_.getAlpha();
    std::vector<Quad> out;
    if (in_) {
        for (int i = 0; i < n; ++i) {
            // At 560 this band starts at 400 + 560 - 160 = 800 and the left one ends at -1, so
            // both are off the screen.
            out.push_back(axis.band(half + c - n + i, 1, rising(i, n)));
        }
        out.push_back(axis.band(half + c, half, solidAlpha));
        for (int i = 0; i < n; ++i) {
            out.push_back(axis.band(half - c + i, 1, falling(i, n)));
        }
        out.push_back(axis.band(-c, half, solidAlpha));
    } else {
        for (int i = 0; i < n; ++i) {
            out.push_back(axis.band(c - i, 1, rising(i, n)));
        }
        out.push_back(axis.band(c - n - half + 1, half, solidAlpha));
        for (int i = 0; i < n; ++i) {
            out.push_back(axis.band(n + span - c - i, 1, falling(i, n)));
        }
        // At 560 the first block ends at 400 and this one starts at 401, so the halves meet.
        out.push_back(axis.band(n + span - c + 1, half, solidAlpha));
    }
    return out;
}

}  // namespace kado::adv::effect
