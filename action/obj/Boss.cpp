/*
 * Adds the boss rules to damage and death: a hit it survives can release spirits, and a killing
 * blow slows the world, clears the attacks and sets up the death stun.
 */
#include "action/obj/Boss.h"

#include "action/obj/BossDamage.h"
#include "action/obj/IObjectWorld.h"

namespace morva::action::obj {

void Boss::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    applyDamage(power, attackerX, knockX, knockY, stun);
}

void Boss::applyDamage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    // The same sum as CharaObject::damage, worked out first because a killing blow is passed on
    // with doubled knockback and stun.
    const int32_t effective = power - (has(MS_MAGIC) ? defence >> 1 : defence);
    if (getHp() - effective > 0) {
        const int32_t old = hp;
        CharaObject::damage(power, attackerX, knockX, knockY, stun);
        for (int32_t n = spiritsForHit(old, hp, getSpiritInterval()); n > 0; --n) {
            dropDamageSpirit();
        }
        return;
    }
    CharaObject::damage(power, attackerX, 2 * knockX, 2 * knockY, 2 * stun);
    if (owner != nullptr) {
        owner->startSlowMotion(SLOW_DIVISOR);
        owner->clearAttacks();
    }
    // With the counter already at its limit and MS_JUMP gone, the next countStun calls die for an
    // enemy at 0 HP, even in the air.
    stunCounter = stunFrames;
    period = 15;
    motionFlags = MS_DAMAGE;
    mode = enemy::MODE_IDLE;
}

void Boss::die()
{
    if (dead) {
        return;
    }
    beginDeath();
    clearFlags(MS_DAMAGE);
    setFlags(MS_DEAD);
    if (deadAnimation != nullptr) {
        setAnimation(deadAnimation.get());
    }
    period = 5;
}

void Boss::onStart()
{
    stand();
    onBossStart();
}

bool Boss::isPinch()
{
    return hpRatioAtMost(getHp(), maxHp, LOW_HP_RATIO);
}

}  // namespace morva::action::obj
