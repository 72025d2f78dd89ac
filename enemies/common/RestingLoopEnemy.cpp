/*
 * Times an attack and the rest after it. The end of the picture or endAttack sets restCounter to
 * 0, and rest counts it up until the mode returns to waiting.
 */
#include "enemies/common/RestingLoopEnemy.h"

namespace morva::action::obj::enemy {

void RestingLoopEnemy::onAnimationEnd()
{
    if (has(MS_ATTACK)) {
        stand();
        coolDownCounter = 0;
        restCounter = 0;
    }
    CharaObject::onAnimationEnd();
}

void RestingLoopEnemy::endAttack()
{
    CharaObject::endAttack();
    coolDownCounter = 0;
    restCounter = 0;
}

bool RestingLoopEnemy::rest()
{
    if (restCounter < 0) {
        return false;
    }
    restCounter += 1;
    if (restCounter > REST_UPDATES) {
        restCounter = -1;
        mode = MODE_WAIT;
    }
    // Also true on the 61st call, which has just ended the rest.
    return true;
}

int32_t RestingLoopEnemy::countAttack(int32_t targetX)
{
    // Only the first update turns the enemy; attackFacing keeps that direction.
    if (coolDownCounter == 0) {
        attackFacing = targetX > x;
        facingRight = attackFacing;
    }
    coolDownCounter += 1;
    if (coolDownCounter > COUNTER_LIMIT) {
        coolDownCounter = 0;
    }
    return coolDownCounter;
}

}  // namespace morva::action::obj::enemy
