/*
 * Drives a stationary enemy through its cycle with mode, noticed and holdCounter as the shared
 * state. preThink makes the decisions: it notices the target, starts the attack and counts the
 * hold. onAnimationEnd makes the changes that depend on a picture having run out, from waking to
 * waiting and from the attack to its hold.
 */
#include "enemies/common/FixEnemy.h"

#include "action/obj/IObjectWorld.h"

namespace morva::action::obj::enemy {

FixEnemy::FixEnemy(int32_t level) : Enemy(level) {}

FixEnemy::~FixEnemy() = default;

bool FixEnemy::inNoticeRange(int32_t targetX, int32_t targetY) const
{
    // With x at 200 and a range of 50, targets from 150 to 250 pass; a range of 0 passes only the
    // same coordinate.
    const bool inX = noticeRangeX < 0 || (targetX >= x - noticeRangeX && targetX <= x + noticeRangeX);
    const bool inY = noticeRangeY < 0 || (targetY >= y - noticeRangeY && targetY <= y + noticeRangeY);
    return inX && inY;
}

bool FixEnemy::preThink(int32_t targetX, int32_t targetY)
{
    switch (mode) {
    case MODE_IDLE:
        if (!noticed && inNoticeRange(targetX, targetY)) {
            // The mode stays idle here: selectAnimation now swaps the disguise for the walk
            // picture, and the end of a picture brings the waiting.
            noticed = true;
        }
        return true;
    case MODE_WAIT:
        // A false answer lets the thinking call the wait once more, so a
        // running wait counts two per update.
        if (!wait(targetX, targetY)) {
            return false;
        }
        if (inSearchRange(targetX, targetY)) {
            startAttack(targetX);
        }
        return true;
    case MODE_ATTACK:
        return countHold();
    default:
        return false;
    }
}

void FixEnemy::startAttack(int32_t targetX)
{
    facingRight = targetX > x;
    // No hold may run until the attack's own picture has ended, so countHold must find -1 until
    // then.
    holdCounter = -1;
    beginAttack();
    if (attackAnimation != nullptr) {
        // The first advance shows frame 0. Shown at once, so that the wrap
        // this update's step may bring is the attack's own and not that of
        // the picture it replaces.
        attackAnimation->setFrame(-1);
        setAnimation(attackAnimation.get());
    }
    mode = MODE_ATTACK;
    animating = true;
    advanceFrames = true;
    tickCounter = 0;
}

bool FixEnemy::countHold()
{
    if (holdCounter < 0) {
        return false;
    }
    holdCounter += 1;
    // The count starts at 0, so with holdFrames at 3 the calls reach 1, 2 and 3 and go on holding,
    // and the fourth ends it.
    if (holdCounter <= holdFrames) {
        return false;
    }
    holdCounter = -1;
    // Runs while the mode is still the attack's; returnToWaiting changes it afterwards.
    finishAttack();
    returnToWaiting();
    return true;
}

void FixEnemy::returnToWaiting()
{
    mode = MODE_WAIT;
    period = waitPeriod;
}

void FixEnemy::onAnimationEnd()
{
    if (mode == MODE_IDLE && noticed) {
        returnToWaiting();
    } else if (mode == MODE_ATTACK) {
        holdCounter = 0;
        holdLastFrame();
    }
}

bool FixEnemy::selectAnimation(int32_t& flags)
{
    if (mode == MODE_IDLE && !noticed) {
        if (dormantAnimation != nullptr && animation != dormantAnimation.get()) {
            setAnimation(dormantAnimation.get());
        }
        return true;
    }
    if (mode == MODE_IDLE) {
        if (walkAnimation != nullptr && animation != walkAnimation.get()) {
            setAnimation(walkAnimation.get());
            // Set only at the swap, so the waking picture gets its pace once and later updates
            // leave period alone.
            period = wakePeriod;
        }
        return true;
    }
    if (mode == MODE_ATTACK) {
        if (attackAnimation != nullptr && animation != attackAnimation.get()) {
            setAnimation(attackAnimation.get());
        }
        return true;
    }
    return Enemy::selectAnimation(flags);
}

void FixEnemy::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    (void)knockX;
    (void)knockY;
    (void)stun;
    // The mode becomes waiting and not idle, so the disguise does not come back although noticed
    // is cleared: selectAnimation shows it in the idle mode only.
    returnToWaiting();
    noticed = false;
    // A stationary enemy is never pushed.
    CharaObject::damage(power, attackerX, 0, 0, 0);
}

void FixEnemy::loadDormantAnimation()
{
    const char16_t* path = getDormantImage();
    if (path == nullptr || owner == nullptr) {
        return;
    }
    dormantAnimation = std::make_unique<Animation>(owner->findTexture(kolt::KString(path)));
}

void FixEnemy::loadAnimations()
{
    loadDormantAnimation();
    Enemy::loadAnimations();
}

void FixEnemy::loadAll()
{
    // The disguise must be registered before the animations are built.
    loadDormantTexture();
    Enemy::loadAll();
}

}  // namespace morva::action::obj::enemy
