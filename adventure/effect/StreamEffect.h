#pragma once
#include "adventure/effect/ShiftEffect.h"

namespace kado::adv::effect {

// Stripes that shrink one after another (in) or grow one after another (out).
class StreamEffect : public ShiftEffect {
public:
    static constexpr int DEFAULT_BAND_WIDTH = 30;

    StreamEffect(bool in, bool vertical, bool reverse, int bandWidth)
        : ShiftEffect(in), vertical_(vertical), reverse_(reverse), bandWidth_(bandWidth <= 0 ? DEFAULT_BAND_WIDTH : bandWidth)
    {
    }
    bool update(bool skip) override;
    std::vector<Quad> quads() const override;
    int endCount() const;

private:
    bool vertical_;
    bool reverse_;
    int bandWidth_;
    int step_ = 1;
};

}  // namespace kado::adv::effect
