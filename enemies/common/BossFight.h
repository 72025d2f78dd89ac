#pragma once
#include "action/obj/Boss.h"
#include "enemies/common/ShadowEnemy.h"

namespace morva::action::obj {

// The boss and shadow rules as one policy. A story boss and its shadow copy
// share one fighting behaviour, written once as a template over BossFight
// of either base; the base keeps its own rules:
//
//   rule                    Boss (the story boss)        ShadowEnemy (its shadow)
//   low HP                  at most 0.45 of maxHp        at most 0.5
//   a spirit of 100 every   100 HP of damage             200 HP
//   the killing blow        slows the world, clears      neither
//                           both attack lists
//   the death fade          7 alpha an update            8
//   drops                   none                         none
//
// The behaviour fills startFight (the base's start hook, after standing) and
// fightFrame (the base's per-update hook), tests lowHp, and deals hits with
// the base's applyDamage.
template <typename Base>
class BossFight;

template <>
class BossFight<Boss> : public Boss {
public:
    static constexpr float LOW_HP_RATIO = Boss::LOW_HP_RATIO;
    static constexpr int32_t SPIRIT_INTERVAL = Boss::SPIRIT_INTERVAL;
    static constexpr bool KILLING_BLOW_SLOWS_THE_WORLD = true;
    static constexpr int32_t FADE_PER_UPDATE = Boss::FADE_PER_UPDATE;

    explicit BossFight(int32_t level) : Boss(level) {}

    void onBossStart() override { startFight(); }
    void updateBoss() override { fightFrame(); }
    bool lowHp() { return isPinch(); }

    virtual void startFight() = 0;
    virtual bool fightFrame() = 0;
};

template <>
class BossFight<ShadowEnemy> : public ShadowEnemy {
public:
    static constexpr float LOW_HP_RATIO = ShadowEnemy::LOW_HP_RATIO;
    static constexpr int32_t SPIRIT_INTERVAL = ShadowEnemy::SPIRIT_INTERVAL;
    static constexpr bool KILLING_BLOW_SLOWS_THE_WORLD = false;
    // Enemy's fade, which the shadows keep.
    static constexpr int32_t FADE_PER_UPDATE = 8;

    explicit BossFight(int32_t level) : ShadowEnemy(level) {}

    void onShadowStart() override { startFight(); }
    bool shadowFrameHook() override { return fightFrame(); }
    bool lowHp() { return isLowHp(); }

    virtual void startFight() = 0;
    virtual bool fightFrame() = 0;
};

}  // namespace morva::action::obj
