#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj::attack::melmil {

// A piece of the blizzard flying diagonally down across the room: a snow
// flake (no spin), used up by its first hit and able to hit every update,
// or a spinning block of ice that passes through, hitting on every
// hitPeriod-th update. It leaves with the room.
class Blizzard : public AttackObject {
public:
    static constexpr int32_t NO_SPIN = -1;
    static constexpr int32_t SPEED = 10;

    Blizzard(int32_t spin, bool facingRight, int32_t delay, int32_t hitPeriod);

    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    int32_t counter = 0;
    int32_t delay;
    int32_t hitPeriod;
    int32_t speed = SPEED;
    // Degrees an update, or NO_SPIN.
    int32_t spin;

private:
    void fly();
};

}  // namespace morva::action::obj::attack::melmil
