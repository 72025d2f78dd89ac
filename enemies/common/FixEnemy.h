#pragma once
#include "action/obj/enemy/Enemy.h"

#include <memory>

namespace morva::action::obj::enemy {

// The base of every stationary enemy: it never walks. It may lie dormant
// behind a disguise until its target comes near and then wake; it waits,
// turns to a target in its search range and attacks; it holds the attack's
// last frame for a while and waits again. A hit sends it back to waiting
// without pushing it. The traps use none of this cycle and act only in
// their per-update hook.
class FixEnemy : public Enemy {
public:
    explicit FixEnemy(int32_t level);
    ~FixEnemy() override;

    // --- Enemy and CharaObject ---------------------------------------------
    void onAnimationEnd() override;
    void loadAnimations() override;
    void loadAll() override;
    void damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun) override;
    bool selectAnimation(int32_t& flags) override;
    void selectGroundAttackAnimation() override {}
    void start() override { onFixStart(); }
    void updateEnemy() override { fixFrameHook(); }
    bool preThink(int32_t targetX, int32_t targetY) override;

    // --- its own ------------------------------------------------------------
    // Sets the attack up as it starts: its mode, MS_ATTACK, its picture's pace.
    virtual void beginAttack() = 0;
    // Undoes the attack once the hold after it has run out.
    virtual void finishAttack() = 0;
    // The disguise shown until the target is noticed; null for none.
    virtual const char16_t* getDormantImage() = 0;
    virtual void loadDormantTexture() = 0;
    // Chooses the first mode when the enemy starts.
    virtual void onFixStart() = 0;
    // Once an update, before the character step (not while casting or dead).
    virtual void fixFrameHook() = 0;

    // The notice test: inclusive, a negative range passing its axis.
    bool inNoticeRange(int32_t targetX, int32_t targetY) const;

    bool noticed = false;
    int32_t noticeRangeX = 0;
    int32_t noticeRangeY = 0;
    int32_t wakePeriod = 0;
    int32_t waitPeriod = 0;
    int32_t holdCounter = -1;  // -1 while not holding the attack's last frame
    int32_t holdFrames = 0;
    std::unique_ptr<Animation> dormantAnimation;

private:
    void loadDormantAnimation();
    void startAttack(int32_t targetX);
    // True when the hold after the attack has run out and the enemy waits again.
    bool countHold();
    void returnToWaiting();
};

}  // namespace morva::action::obj::enemy
