#pragma once
#include "adventure/effect/BlindEffect.h"

namespace kado::adv::effect {

// Column and row slats together, twice as fast as a blind.
class CrossBlindEffect : public BlindEffect {
public:
    CrossBlindEffect(bool in, bool reverse, int bandWidth) : BlindEffect(in, false, reverse, bandWidth, 2) {}
    std::vector<Quad> quads() const override;
};

}  // namespace kado::adv::effect
