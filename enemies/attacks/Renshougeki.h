#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj {

// The rush of skill N: it flies straight ahead at 20 pixels per update under
// three hit boxes until its first hit, until an attack cancels it, or until
// it leaves the room. Its own step never ends it.
class Renshougeki : public AttackObject {
public:
    static constexpr float SPEED = 20.0F;
    static constexpr int32_t KNOCKBACK_X = 10;
    static constexpr int32_t PERIOD = 5;

    Renshougeki();

    // Faces it, sets it flying and gives it its three boxes.
    void setup(bool facingRight);
    bool updateAttack() override { return false; }
};

}  // namespace morva::action::obj
