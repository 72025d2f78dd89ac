#pragma once
#include "action/obj/enemy/ApproachEnemy.h"

namespace morva::action::obj {

// The base of every boss: spirits released as it is wounded, the pinch
// test, and the killing blow that slows the world down, clears every attack
// and leads into its death sequence. Bosses drop nothing when they die.
class Boss : public enemy::ApproachEnemy {
public:
    static constexpr int32_t SLOW_DIVISOR = 7;
    static constexpr float LOW_HP_RATIO = 0.45F;
    static constexpr int32_t SPIRIT_INTERVAL = 100;
    static constexpr int32_t FADE_PER_UPDATE = 7;

    explicit Boss(int32_t level) : ApproachEnemy(level) {}

    // Each boss's damage runs applyDamage.
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    void die() override;
    int32_t deathFade() override { return (stunCounter - stunFrames) * FADE_PER_UPDATE; }
    void dropItem() override {}
    void dropSpirit() override {}
    void onStart() override;
    void approachHook() override { updateBoss(); }

    virtual int32_t getSpiritInterval() { return SPIRIT_INTERVAL; }
    virtual bool isPinch();
    virtual void dropDamageSpirit() { Enemy::dropSpirit(); }
    virtual void onBossStart() = 0;
    virtual void updateBoss() = 0;

    void applyDamage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun);
};

}  // namespace morva::action::obj
