/*
 * Draws column and row stripes that change size one count after another, so the change travels
 * over the screen. update advances two counters, and the fractional row counter decides the end; a
 * skip puts both at the end at once.
 */
#include "adventure/effect/CrossStreamEffect.h"

#include "classlib/util/Saturated.h"
#include <cmath>

namespace kado::adv::effect {

bool CrossStreamEffect::update(bool skip)
{
    const int end = endCount();
    if (rowCounter_ < static_cast<float>(end)) {
        counter_ = kolt::util::addSaturated(counter_, step_);
        // On 800 by 600 with band 30 the end is 50 and each call adds 0.75, so the 67th call
        // passes it and finishes.
        rowCounter_ += static_cast<float>(step_) * static_cast<float>(height_) / static_cast<float>(width_);
    }
    if (skip || rowCounter_ > static_cast<float>(end)) {
        counter_ = end;
        rowCounter_ = static_cast<float>(end);
    }
    finished_ = rowCounter_ >= static_cast<float>(end);
    return finished_;
}

std::vector<ShiftEffect::Quad> CrossStreamEffect::quads() const
{
    const int b = bandWidth_;
    const int c = counter_;
    const int alpha = color_.getAlpha();
    std::vector<Quad> out;
    if (in_) {
        for (int i = 0; i <= width_ / b + 1; ++i) {
            // The right edge stays at (i + 1) * b + i while the left one moves with c. With band
            // 30, stripe 0 is gone at count 30 and stripe 5 at 35.
            const int w = b + i - c;
            if (w > 0) {
                out.push_back({c + i * b, 0, w, height_, alpha});
            }
        }
        const int rows = static_cast<int>(std::floor(rowCounter_));
        for (int i = 0; i <= height_ / b + 1; ++i) {
            if (i + b - rows + 1 > 0) {
                out.push_back({0, c + i * b, width_, b + i - c, alpha});
            }
        }
    } else {
        // Stripe i begins to show once c passes i: count 3 gives sizes 3, 2, 1 and 0.
        for (int i = 0; i <= c; ++i) {
            out.push_back({reverse_ ? width_ - i * b - c : i * b, 0, c - i, height_, alpha});
            out.push_back({0, reverse_ ? height_ - i * b - c : i * b, width_, c - i, alpha});
        }
    }
    return out;
}

}  // namespace kado::adv::effect
