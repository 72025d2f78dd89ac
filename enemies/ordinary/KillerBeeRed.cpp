/*
 * Adds pursuit to the bee's flight and repeats the sting through its attack. On each approach an
 * attack comes first, then a chase if the target is inside the chase box, and otherwise the normal
 * patrol.
 */
#include "enemies/ordinary/KillerBeeRed.h"

#include "action/obj/Heading.h"
#include "classlib/util/TrigonometricalFunctionList.h"
#include "enemies/ordinary/BeeDefinitions.h"

namespace morva::action::obj::enemy {

using kolt::util::TrigonometricalFunctionList;

KillerBeeRed::KillerBeeRed(int32_t level) : KillerBee(level, KILLER_BEE_RED_DEFINITION) {}

void KillerBeeRed::applyLevelRow(int32_t level)
{
    if (const float* speed = RED_BEE_LEVEL_SPEEDS.find(level)) {
        levelSpeed = *speed;
    }
}

bool KillerBeeRed::inChaseRange(int32_t targetX, int32_t targetY) const
{
    // A negative range lifts the limit on that axis. The edges count as inside: at x 500 with a
    // range of 300, targets from 200 to 800 match.
    const bool inX = chaseRangeX < 0 || (targetX >= x - chaseRangeX && targetX <= x + chaseRangeX);
    const bool inY = chaseRangeY < 0 || (targetY >= y - chaseRangeY && targetY <= y + chaseRangeY);
    return inX && inY;
}

void KillerBeeRed::approach(int32_t targetX, int32_t targetY)
{
    period = 2;
    if (attackWhenNear(targetX, targetY)) {
        return;
    }
    if (inChaseRange(targetX, targetY)) {
        chase(targetX, targetY);
    } else {
        patrol();
    }
}

void KillerBeeRed::chase(int32_t targetX, int32_t targetY)
{
    facingRight = x < targetX;
    // The heading is taken before x changes, so both axes step along the same line.
    const int32_t heading = wholeDegreesTowards(targetX - x, targetY - y);
    // Straight through walls: the bee is not stopped on its way.
    x += whole(TrigonometricalFunctionList::cos(heading) * CHASE_SPEED);
    y += whole(TrigonometricalFunctionList::sin(heading) * CHASE_SPEED);
}

bool KillerBeeRed::attack(int32_t targetX, int32_t targetY)
{
    if (attackHoldCounter >= 0) {
        return holdAttack();
    }
    // Placed before the count, the sting repeats on updates outside the hold, while the needle
    // waits for its one count.
    sting();
    if (countAttackUpdate() == SHOT_UPDATE) {
        aimedNeedle(targetX, targetY);
    }
    return false;
}

}  // namespace morva::action::obj::enemy
