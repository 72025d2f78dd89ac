#pragma once
#include "adventure/effect/ShiftEffect.h"

namespace kado::adv::effect {

// An immediate change: finished at once, draws nothing.
class NonEffect : public ShiftEffect {
public:
    explicit NonEffect(bool in) : ShiftEffect(in) {}
    bool update(bool) override
    {
        finished_ = true;
        return true;
    }
    std::vector<Quad> quads() const override { return {}; }
};

}  // namespace kado::adv::effect
