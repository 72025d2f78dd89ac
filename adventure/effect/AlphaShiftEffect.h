#pragma once
#include "adventure/effect/ShiftEffect.h"

namespace kado::adv::effect {

// A wipe with a soft edge: a band of one-pixel lines whose alpha rises or
// falls across a fifth of the screen, followed by the solid colour.
class AlphaShiftEffect : public ShiftEffect {
public:
    static constexpr int DEFAULT_SPEED = 25;

    AlphaShiftEffect(bool in, bool vertical, int speed, bool reverse)
        : ShiftEffect(in), vertical_(vertical), reverse_(reverse), speed_(speed <= 0 ? DEFAULT_SPEED : speed)
    {
    }
    bool update(bool skip) override;
    std::vector<Quad> quads() const override;
    int endCount() const;
    bool isVertical() const { return vertical_; }
    bool isReversed() const { return reverse_; }
    int bandLines() const;

private:
    bool vertical_;
    bool reverse_;
    int speed_;
};

}  // namespace kado::adv::effect
