/*
 * Moves a soft edge of one-pixel lines along the chosen axis with a screen-long solid block beside
 * it. update runs counter_ towards endCount, and quads works out each position from counter_
 * alone.
 */
#include "adventure/effect/AlphaShiftEffect.h"

namespace kado::adv::effect {

int AlphaShiftEffect::endCount() const
{
    const int span = vertical_ ? height_ : width_;
    // The extra fifth makes room for the soft band: 800 pixels need a count of 960.
    return span + span / 5;
}

int AlphaShiftEffect::bandLines() const { return (vertical_ ? height_ : width_) / 5 + 1; }

bool AlphaShiftEffect::update(bool skip) { return advanceTo(endCount(), speed_, skip); }

std::vector<ShiftEffect::Quad> AlphaShiftEffect::quads() const
{
    const SweepAxis axis(vertical_, width_, height_);
    const int span = axis.span();
    const int n = bandLines();
    const int c = counter_;
    std::vector<Quad> out;
    for (int i = 0; i < n; ++i) {
        if (in_) {
            out.push_back(reverse_ ? axis.band(span - c + i, 1, falling(i, n)) : axis.band(c - n + i, 1, rising(i, n)));
        } else {
            out.push_back(reverse_ ? axis.band(n + span - c - i, 1, falling(i, n)) : axis.band(c - i, 1, rising(i, n)));
        }
    }
    int solid;
    if (in_) {
        solid = reverse_ ? -c : c;
    } else {
        // Going out forwards at 960 with 161 lines, 960 - 800 - 161 + 1 = 0, so the block covers
        // the screen exactly.
        solid = reverse_ ? n + span - c + 1 : c - span - n + 1;
    }
    out.push_back(axis.band(solid, span, color_.getAlpha()));
    return out;
}

}  // namespace kado::adv::effect
