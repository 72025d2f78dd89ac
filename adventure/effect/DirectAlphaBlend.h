#pragma once
#include "adventure/effect/DirectEffect.h"

namespace kado::adv::effect {

// Fades the picture's own alpha in or out by a step per frame.
class DirectAlphaBlend : public DirectEffect {
public:
    static constexpr int DEFAULT_STEP = 13;

    DirectAlphaBlend(bool in, int step) : DirectEffect(in), step_(step <= 0 ? DEFAULT_STEP : step) {}
    bool update(bool skip) override;
    void draw(Canvas& canvas, int x, int y) const override;
    int getStep() const { return step_; }

private:
    int step_;
};

}  // namespace kado::adv::effect
