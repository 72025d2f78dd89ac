/*
 * Drives the slime's leap: attack() is called update after update and returns true once the attack
 * is over. While leaping, each call moves the slime and asks jump(); when that returns true,
 * recoveryCounter takes over until endAttack(). The leaping flag marks a leap under way, so this
 * class sets the direction and releases the strike once per leap.
 */
#include "enemies/ordinary/Slime1.h"

#include "enemies/ordinary/SlimeDefinitions.h"

namespace morva::action::obj::enemy {

void Slime1::loadExtraAnimation1() { shockAnimation = sharedAnimation(SHOCK_IMAGE); }

Slime1::Slime1(int32_t level) : DefinedEnemy(level, SLIME1_DEFINITION) {}

AttackSpawn Slime1::strike(int32_t offsetX, int32_t power, int32_t delay) const
{
    AttackSpawn spawn;
    spawn.kind = KIND_ENEMY_ATTACK;
    spawn.attribute = 2;
    spawn.offsetX = offsetX;
    spawn.offsetY = -3;
    spawn.halfWidth = 16;
    spawn.halfHeight = 13;
    spawn.power = power;
    spawn.knockbackX = 5;
    spawn.knockbackY = -1;
    spawn.stunFrames = 5;
    spawn.period = 0;
    spawn.delay = delay;
    spawn.sparkAnimation = shockAnimation.get();
    spawn.sparkDrawMode = DRAW_ADD;
    return spawn;
}

bool Slime1::endAttack(bool restartAnimation)
{
    leaping = false;
    mode = MODE_WAIT;
    if (restartAnimation) {
        animating = true;
        advanceFrames = true;
        tickCounter = 0;
    }
    return true;
}

void Slime1::onLeapUpdate()
{
    if (!leaping) {
        // Fixed for the whole leap, so a later turn does not bend its path.
        leapDirection = facingRight;
        leaping = true;
        createAttack(strike(-10, 3, 5));
    }
}

bool Slime1::attack(int32_t targetX, int32_t targetY)
{
    // A counter of -1 means no recovery. From 0, ten calls wait and the eleventh ends the attack;
    // the range is not checked meanwhile.
    if (recoveryCounter >= 0) {
        recoveryCounter += 1;
        if (recoveryCounter <= RECOVERY_UPDATES) {
            return false;
        }
        recoveryCounter = -1;
        return endAttack(false);
    }
    if (!inSearchRange(targetX, targetY)) {
        return endAttack(true);
    }
    onLeapUpdate();
    walk(leapDirection ? 4 * walkSpeed : -4 * walkSpeed);
    if (jump()) {
        recoveryCounter = 0;
        clearFlags(MS_ATTACK);
    } else {
        setFlags(MS_ATTACK);
        period = 3;
    }
    return false;
}

}  // namespace morva::action::obj::enemy
