#pragma once
#include "adventure/effect/ShiftEffect.h"

namespace kado::adv::effect {

// The whole screen in the colour, its alpha running with the counter.
class FadeEffect : public ShiftEffect {
public:
    static constexpr int DEFAULT_SPEED = 25;

    FadeEffect(bool in, int speed) : ShiftEffect(in), speed_(speed <= 0 ? DEFAULT_SPEED : speed) {}
    bool update(bool skip) override;
    std::vector<Quad> quads() const override;

private:
    int speed_;
};

}  // namespace kado::adv::effect
