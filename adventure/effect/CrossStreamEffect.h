#pragma once
#include "adventure/effect/ShiftEffect.h"

namespace kado::adv::effect {

// Column and row stripes together; the rows keep their own counter, scaled by
// the screen's aspect, which decides the end.
class CrossStreamEffect : public ShiftEffect {
public:
    static constexpr int DEFAULT_BAND_WIDTH = 30;

    CrossStreamEffect(bool in, bool reverse, int bandWidth)
        : ShiftEffect(in), reverse_(reverse), bandWidth_(bandWidth <= 0 ? DEFAULT_BAND_WIDTH : bandWidth)
    {
    }
    bool update(bool skip) override;
    std::vector<Quad> quads() const override;
    int endCount() const { return bandWidth_ + height_ / bandWidth_; }
    float getRowCounter() const { return rowCounter_; }

private:
    bool reverse_;
    int bandWidth_;
    int step_ = 1;
    float rowCounter_ = 0.0f;
};

}  // namespace kado::adv::effect
