/*
 * Switches a hovering enemy between patrol, attack and the flight back after a hit. approach
 * patrols until the target is near and then starts the attack; holdAttack times the last picture
 * and ends it. damage stores the point to return to, onInvincibleEnd works out the velocity
 * towards it, and recover follows that line until both coordinates arrive. coolDownCounter serves
 * both as the attack's count and as the flight's time.
 */
#include "enemies/common/FlyingEnemy.h"

#include <cmath>

namespace morva::action::obj::enemy {

FlyingEnemy::FlyingEnemy(int32_t level) : ApproachEnemy(level)
{
    gravitySuspended = true;
    invulnerableAfterStun = true;
}

void FlyingEnemy::onAnimationEnd()
{
    CharaObject::onAnimationEnd();
    if (has(MS_ATTACK)) {
        attackHoldCounter = 0;
    }
}

void FlyingEnemy::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    CharaObject::damage(power, attackerX, knockX, knockY, stun);
    // Only the first hit marks where the flight back goes.
    if (returnX < 0) {
        // returnX is also the mark that a point is stored; recover sets it back to -1 on arrival,
        // so further hits before then keep the first point.
        returnX = x;
        returnY = y;
        gravitySuspended = false;
    }
    stopAttack();
}

void FlyingEnemy::onInvincibleEnd()
{
    gravitySuspended = true;
    mode = MODE_RECOVER;
    setFlags(MS_INVINCIBLE);
    // From (100, 100) back to (130, 60) the differences are 30 and -40, so a flightSpeed of 2
    // gives a velocity of about 1.2 and -1.6.
    const float heading = std::atan2(static_cast<float>(returnY - y), static_cast<float>(returnX - x));
    flightStartX = x;
    flightStartY = y;
    flightVx = std::cos(heading) * flightSpeed;
    flightVy = std::sin(heading) * flightSpeed;
    // recover reads this counter as the time since the start point, so it must begin at 0 with the
    // flight.
    coolDownCounter = 0;
}

bool FlyingEnemy::recover()
{
    coolDownCounter += 1;
    if (coolDownCounter > COUNTER_LIMIT) {
        coolDownCounter = 0;
    }
    const auto t = static_cast<float>(coolDownCounter);
    if (x < returnX) {
        facingRight = true;
    } else if (x > returnX) {
        facingRight = false;
    }
    // Worked out from the start point each time rather than added to x, so the cut to whole
    // numbers never builds up. A start of 100 with a velocity of 1.2 gives 101 after one update.
    const int32_t nextX = static_cast<int32_t>(flightVx * t + static_cast<float>(flightStartX));
    const int32_t nextY = static_cast<int32_t>(t * flightVy + static_cast<float>(flightStartY));
    // A coordinate that has passed the point in the way it travels stops on it.
    const bool pastX = (flightVx > 0.0F && nextX >= returnX) || (flightVx < 0.0F && nextX <= returnX);
    const bool pastY = (flightVy > 0.0F && nextY >= returnY) || (flightVy < 0.0F && nextY <= returnY);
    // Each axis stops by itself, so one may rest on its target while the other is still
    // travelling.
    x = pastX ? returnX : nextX;
    y = pastY ? returnY : nextY;
    if (x != returnX || y != returnY) {
        return false;
    }
    returnX = -1;
    returnY = -1;
    // Ends the invincibility that onInvincibleEnd set for the length of the flight.
    clearFlags(MS_INVINCIBLE);
    return true;
}

bool FlyingEnemy::attackWhenNear(int32_t targetX, int32_t targetY)
{
    if (!inSearchRange(targetX, targetY)) {
        return false;
    }
    facingRight = targetX >= x;
    startAttack();
    return true;
}

void FlyingEnemy::approach(int32_t targetX, int32_t targetY)
{
    // Must come before the attack check, because startAttack sets its own period of 3.
    period = 2;
    if (!attackWhenNear(targetX, targetY)) {
        patrol();
    }
}

void FlyingEnemy::patrol()
{
    if (patrolRight) {
        patrolOffset += walkSpeed;
        facingRight = true;
        vx = static_cast<float>(walkSpeed);
        // Reaching the range exactly does not turn the enemy: at range 100 and speed 3, an offset
        // of 99 becomes 102, is set back to 100, and the next step left gives 97.
        if (patrolOffset > patrolRange) {
            patrolRight = false;
            patrolOffset = patrolRange;
        }
    } else {
        patrolOffset -= walkSpeed;
        facingRight = false;
        vx = static_cast<float>(-walkSpeed);
        if (patrolOffset < -patrolRange) {
            patrolRight = true;
            patrolOffset = -patrolRange;
        }
    }
}

void FlyingEnemy::approachHook()
{
    if (has(MS_DAMAGE)) {
        attackHoldCounter = 0;
        mode = MODE_APPROACH;
        clearFlags(MS_ATTACK);
    }
}

void FlyingEnemy::startAttack()
{
    mode = MODE_ATTACK;
    setFlags(MS_ATTACK);
    if (attackAnimation != nullptr) {
        attackAnimation->setFrame(0);
        setAnimation(attackAnimation.get());
    }
    tickCounter = 0;
    coolDownCounter = 0;
    period = 3;
    animating = true;
    advanceFrames = true;
}

void FlyingEnemy::stopAttack()
{
    attackHoldCounter = -1;
    mode = MODE_APPROACH;
    clearFlags(MS_ATTACK);
    if (walkAnimation != nullptr) {
        walkAnimation->setFrame(0);
        setAnimation(walkAnimation.get());
    }
    period = 2;
    animating = true;
    tickCounter = 0;
}

int32_t FlyingEnemy::countAttackUpdate()
{
    coolDownCounter += 1;
    if (coolDownCounter > COUNTER_LIMIT) {
        coolDownCounter = 0;
    }
    return coolDownCounter;
}

bool FlyingEnemy::holdAttack()
{
    attackHoldCounter += 1;
    // From the 0 set at the picture's end, 60 calls answer false and the 61st stops the attack.
    if (attackHoldCounter <= ATTACK_HOLD_UPDATES) {
        return false;
    }
    stopAttack();
    return true;
}

}  // namespace morva::action::obj::enemy
