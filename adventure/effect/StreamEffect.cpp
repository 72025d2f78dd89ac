/*
 * Turns a counter that rises by one per update into stripes, each running one count behind the
 * stripe before it.
 */
#include "adventure/effect/StreamEffect.h"

namespace kado::adv::effect {

// A span of 640 in bands of 30 ends at 30 + 21 = 51, when an out's stripe 21 is 30 wide.
int StreamEffect::endCount() const { return bandWidth_ + (vertical_ ? height_ : width_) / bandWidth_; }

bool StreamEffect::update(bool skip) { return advanceTo(endCount(), step_, skip); }

std::vector<ShiftEffect::Quad> StreamEffect::quads() const
{
    const SweepAxis axis(vertical_, width_, height_);
    const int span = axis.span();
    const int b = bandWidth_;
    const int c = counter_;
    const int alpha = color_.getAlpha();
    std::vector<Quad> out;
    if (in_) {
        const int stripes = span / b;
        for (int i = 0; i <= stripes + 1; ++i) {
            // Stripe i starts at b + i wide and is gone once the counter reaches b + i.
            const int w = b + i - c;
            if (w > 0) {
                out.push_back(axis.band(reverse_ ? span - c - i * b : c + i * b, w, alpha));
            }
        }
    } else {
        // Stripe i is c - i wide, so the newest has no width yet.
        for (int i = 0; i <= c; ++i) {
            out.push_back(axis.band(reverse_ ? span - i * b - c : i * b, c - i, alpha));
        }
    }
    return out;
}

}  // namespace kado::adv::effect
