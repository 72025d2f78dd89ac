#pragma once
#include "adventure/effect/ShiftEffect.h"

namespace kado::adv::effect {

// Two soft-edged halves that open from the centre (in) or close onto it (out).
class CurtainEffect : public ShiftEffect {
public:
    static constexpr int DEFAULT_SPEED = 25;

    CurtainEffect(bool in, bool vertical, int speed)
        : ShiftEffect(in), vertical_(vertical), speed_(speed <= 0 ? DEFAULT_SPEED : speed)
    {
    }
    bool update(bool skip) override;
    std::vector<Quad> quads() const override;
    int endCount() const;

private:
    bool vertical_;
    int speed_;
};

}  // namespace kado::adv::effect
