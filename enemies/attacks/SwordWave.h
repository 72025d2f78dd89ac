#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj {

// A sword wave: flies straight at its speed until it hits (which uses it up)
// or leaves the room. Its 54 x 40 box lies 27 pixels ahead of its centre.
class SwordWave : public AttackObject {
public:
    static constexpr int32_t POWER = 15;
    static constexpr int32_t KNOCKBACK_X = 10;
    static constexpr int32_t ALPHA = 160;

    SwordWave(bool facingRight, float speed);

    bool draw(kolt::dxt::DirectGraphics* dxg) override;
};

}  // namespace morva::action::obj
