/*
 * Runs a hole that waits hidden, then drags one target towards itself while hitting on a beat, and
 * finally fades out. Pull and hits are separate: the pull moves only pullTarget, while the hits
 * are opened through noHit. The length of the active phase is worked out in setAnimation, which
 * has to be called before the hole becomes active.
 */
#include "enemies/attacks/MiniBlackHoll.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack::berferm {

MiniBlackHoll::MiniBlackHoll(int32_t kind, int32_t delayFrames, int32_t hitInterval, CharaObject* pullTarget)
    : AttackObject(kind), delayFrames(delayFrames), hitInterval(hitInterval), pullTarget(pullTarget)
{
    persistent = true;
    attribute = ATTRIBUTE_4096;
    motionFlags = MS_INVINCIBLE;
}

void MiniBlackHoll::setAnimation(Animation* state)
{
    setTexture(state != nullptr ? state->getPicture() : nullptr);
    attackState->setAlpha(START_ALPHA);
    // Worked out once from the current period and delay, so both need their final values before
    // this call; later changes do not reach activeFrames.
    activeFrames = period * attackState->getFrameCount() + delayFrames - ACTIVE_SHORTFALL;
    fadeStep = FADE_STEP;
}

bool MiniBlackHoll::updateAttack()
{
    if (has(MS_INVINCIBLE)) {
        if (AttackPhases::countPastDelay(counter, delayFrames)) {
            motionFlags = MS_MOVE;
            counter = 0;
        }
        return false;
    }
    if (has(MS_MOVE)) {
        counter += 1;
        // With no target left the hole still counts, hits and ends as usual.
        if (CharaObject* target = pullTarget.get()) {
            pull(*target);
        }
        AttackPhases::hitOnBeat(*this, counter, hitInterval);
        if (counter >= activeFrames) {
            motionFlags = MS_DISAPPEAR;
            counter = 0;
            // Shuts a hit the beat may have just opened, as the fade never touches noHit.
            noHit = true;
        }
        return false;
    }
    if (has(MS_DISAPPEAR)) {
        return AttackPhases::shiftAlpha(animation, -fadeStep) == 0;
    }
    return false;
}

// Shifts the target by a fixed step however far away it is, writing straight to its position and
// leaving its speed alone.
void MiniBlackHoll::pull(CharaObject& target) const
{
    // A target right on the hole is pulled to the right.
    target.x += x < target.x ? -PULL_STEP : PULL_STEP;
    // Height changes only for a target in a jump that is not being hurt; one on the ground is just
    // dragged sideways.
    if (target.has(MS_JUMP) && !target.has(MS_DAMAGE)) {
        target.y += y < target.y ? -PULL_STEP : PULL_STEP;
    }
}

bool MiniBlackHoll::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (heldByJewel || has(MS_INVINCIBLE) || animation == nullptr) {
        return false;
    }
    // A fully faded hole submits nothing but still returns true, unlike one that is hidden or
    // held.
    if (animation->getAlpha() == 0) {
        return true;
    }
    DrawRequest request = spriteRequest();
    request.flipX = false;
    request.angle = 0;
    request.mode = DRAW_SUBTRACT;
    request.atOnce = false;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj::attack::berferm
