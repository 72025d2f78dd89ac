#include "enemies/attacks/Renshougeki.h"

#include "action/obj/AttackAttribute.h"

namespace morva::action::obj {

Renshougeki::Renshougeki() : AttackObject(KIND_PLAYER_ATTACK) {}

void Renshougeki::setup(bool right)
{
    facingRight = right;
    persistent = false;
    knockbackY = 0;
    attribute = ATTRIBUTE_1;
    vx = right ? SPEED : -SPEED;
    vy = 0.0F;
    knockbackX = KNOCKBACK_X;
    // For the rush facing left: the fist ahead, the body, the trail below.
    hitRects.push_back(HitRect{4, -19, -20, 20, -17, 17});
    hitRects.push_back(HitRect{-18, 5, -10, 10, -21, 21});
    hitRects.push_back(HitRect{17, 35, -37, 37, -7, 7});
    period = PERIOD;
}

}  // namespace morva::action::obj
