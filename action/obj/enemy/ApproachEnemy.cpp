/*
 * Adds a walking stage between the waiting and the attack of an enemy. The base thinking asks
 * preThink first, which takes over the frame only in approach mode; in the other modes the base
 * mode machine runs and calls the wait given here.
 */
#include "action/obj/enemy/ApproachEnemy.h"

namespace morva::action::obj::enemy {

bool ApproachEnemy::wait(int32_t targetX, int32_t targetY)
{
    (void)targetX;
    (void)targetY;
    // The approach starts at the first waiting call, without counting waitFrames.
    mode = MODE_APPROACH;
    return true;
}

void ApproachEnemy::start()
{
    mode = MODE_WAIT;
    onStart();
}

bool ApproachEnemy::preThink(int32_t targetX, int32_t targetY)
{
    if (mode != MODE_APPROACH) {
        return false;
    }
    approach(targetX, targetY);
    return true;
}

void ApproachEnemy::approach(int32_t targetX, int32_t targetY)
{
    if (inSearchRange(targetX, targetY)) {
        // Only the mode changes here; the attack itself begins at the next thinking call.
        mode = MODE_ATTACK;
    } else {
        walk(targetX < x ? -walkSpeed : walkSpeed);
    }
}

bool ApproachEnemy::inAttackRange(int32_t targetX, int32_t targetY) const
{
    // A negative range means no limit on that axis; the edges count as inside, so x 100 with range
    // 50 takes 50 to 150.
    const bool inX = attackRangeX < 0 || (targetX >= x - attackRangeX && targetX <= x + attackRangeX);
    const bool inY = attackRangeY < 0 || (targetY >= y - attackRangeY && targetY <= y + attackRangeY);
    return inX && inY;
}

}  // namespace morva::action::obj::enemy
