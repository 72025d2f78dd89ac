#pragma once
#include "adventure/effect/ShiftEffect.h"

namespace kado::adv::effect {

// Slats one band wide that shrink (in) or grow (out) together.
class BlindEffect : public ShiftEffect {
public:
    static constexpr int DEFAULT_BAND_WIDTH = 30;

    BlindEffect(bool in, bool vertical, bool reverse, int bandWidth)
        : BlindEffect(in, vertical, reverse, bandWidth, 1)
    {
    }
    bool update(bool skip) override;
    std::vector<Quad> quads() const override;

protected:
    BlindEffect(bool in, bool vertical, bool reverse, int bandWidth, int step)
        : ShiftEffect(in),
          vertical_(vertical),
          reverse_(reverse),
          bandWidth_(bandWidth <= 0 ? DEFAULT_BAND_WIDTH : bandWidth),
          step_(step)
    {
    }
    // Slat j along the axis.
    Quad slat(const SweepAxis& axis, int j) const;

    bool vertical_;
    bool reverse_;
    int bandWidth_;
    int step_;
};

}  // namespace kado::adv::effect
