#include "enemies/common/ShadowEnemy.h"

#include "action/obj/BossDamage.h"
#include "action/obj/EvilSpirit.h"
#include "action/obj/IObjectWorld.h"
#include "enemies/common/BossSteps.h"

namespace morva::action::obj {

void ShadowEnemy::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    applyDamage(power, attackerX, knockX, knockY, stun);
}

void ShadowEnemy::applyDamage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    const int32_t effective = power - (has(MS_MAGIC) ? defence >> 1 : defence);
    if (getHp() - effective <= 0) {
        // The killing blow throws twice as far (a stun of -1, the default,
        // stays negative) and lets the flinch end at the first update on the
        // ground; the world goes on at full speed and keeps every attack.
        CharaObject::damage(power, attackerX, 2 * knockX, 2 * knockY, 2 * stun);
        stunCounter = stunFrames;
        period = 1;
        return;
    }
    const int32_t old = hp;
    CharaObject::damage(power, attackerX, knockX, knockY, stun);
    for (int32_t n = spiritsForHit(old, hp, SPIRIT_INTERVAL); n > 0; --n) {
        releaseSpirit();
    }
}

void ShadowEnemy::releaseSpirit()
{
    if (owner == nullptr) {
        return;
    }
    auto spirit = std::make_unique<EvilSpirit>(SPIRIT_VALUE);
    spirit->x = x;
    spirit->y = y;
    spirit->owner = owner;
    spirit->loadImage();
    owner->addSpirit(std::move(spirit));
}

void ShadowEnemy::onAnimationEnd()
{
    onBossAnimationEnd(*this);
}

void ShadowEnemy::onStart()
{
    stand();
    onShadowStart();
}

bool ShadowEnemy::isLowHp()
{
    return hpRatioAtMost(getHp(), maxHp, LOW_HP_RATIO);
}

}  // namespace morva::action::obj
