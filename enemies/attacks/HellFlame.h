#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj::attack::blood {

// A flame that bursts out at a fixed point after its delay and plays its
// sheet once. It can hit in one update only, hitStep frames' time after it
// burst out. Hits never use it up.
class HellFlame : public AttackObject {
public:
    explicit HellFlame(int32_t delayFrames);

    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    int32_t counter = 0;
    int32_t delayFrames;
    int32_t hitStep = 5;
};

}  // namespace morva::action::obj::attack::blood
