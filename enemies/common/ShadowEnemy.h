#pragma once
#include "action/obj/enemy/ApproachEnemy.h"

namespace morva::action::obj {

// The base of the shadow bosses, dark copies of the story bosses that the
// stage places as ordinary enemies: they live in the enemy lists without
// the boss gauge, count as low on HP at one half, release one spirit for
// every 200 HP of damage, take the killing blow without slowing the world
// or clearing the attacks, and die as enemies do (fading 8 alpha an
// update) without drops.
class ShadowEnemy : public enemy::ApproachEnemy {
public:
    static constexpr float LOW_HP_RATIO = 0.5F;
    static constexpr int32_t SPIRIT_INTERVAL = 200;
    static constexpr int32_t SPIRIT_VALUE = 100;

    explicit ShadowEnemy(int32_t level) : ApproachEnemy(level) {}

    // Each shadow's damage runs applyDamage (a class may add steps around it).
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    void onAnimationEnd() override;
    void dropItem() override {}
    void dropSpirit() override {}
    // Stands, then the class's own start.
    void onStart() override;
    void approachHook() override { shadowFrameHook(); }

    virtual bool isLowHp();
    virtual void onShadowStart() = 0;
    virtual bool shadowFrameHook() = 0;

    void applyDamage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun);

private:
    void releaseSpirit();
};

}  // namespace morva::action::obj
