#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj::attack::melmil {

// A spinning weapon thrown out along a line: it travels out, spins in place
// for its hover, and comes back to where it was thrown, the whole flight
// lasting its flight time. It can hit on every hitPeriod-th update, hits
// never use it up. Its maker starts it moving (MS_MOVE).
class RollScythe : public AttackObject {
public:
    RollScythe(int32_t kind, bool facingRight, int32_t flightTime, int32_t spin, int32_t hover, int32_t hitPeriod,
               int32_t range);

    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    bool returning = false;
    int32_t counter = 0;
    int32_t spin;
    int32_t hover;
    // Updates out, and back; at least one.
    int32_t travelFrames;
    // Pixels an update, signed by the facing.
    int32_t speed;
    int32_t hitPeriod;

private:
    void turn();
};

}  // namespace morva::action::obj::attack::melmil
