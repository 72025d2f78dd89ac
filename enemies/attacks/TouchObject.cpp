/*
 * Carries a thrown bullet through waiting, flight and vanishing to its removal. launch() stores
 * the velocity without applying it; updateAttack() applies it once launchDelay has passed. Landing
 * and hitting both lead to startVanishing(), as does running out of flight time in effect.
 * stateCounter serves all phases and is cleared at each change.
 */
#include "enemies/attacks/TouchObject.h"

#include "action/obj/Animation.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectDraw.h"
#include "action/obj/ObjectKind.h"
#include "classlib/util/RepeatedBoxGuard.h"

#include <algorithm>

namespace morva::action::obj::attack {

TouchObject::TouchObject() : AttackObject(KIND_ENEMY_ATTACK)
{
    gravity = 4;
    gravityFactor = 0.005F;
    attribute = 16;
    noHit = true;
    gravitySuspended = false;
    persistent = false;
}

void TouchObject::startVanishing()
{
    // Set at once, so the bullet cannot hit again while it fades.
    noHit = true;
    motionFlags = MS_DISAPPEAR;
    stateCounter = 0;
}

void TouchObject::launch(bool right, float speed, float launchSpeedY, Animation* picture)
{
    // launch() leaves launchDelay alone, so the maker sets that separately; vanishFrames and
    // flightFrames are overwritten here, so other values must be set afterwards.
    motionFlags = MS_INVINCIBLE;
    animating = false;
    stateCounter = 0;
    facingRight = right;
    period = 1;
    launchVx = right ? speed : -speed;
    launchVy = launchSpeedY;
    vanishFrames = 0;
    flightFrames = FLIGHT_LIMIT;
    setAnimation(picture);
}

bool TouchObject::updateAttack()
{
    switch (motionFlags) {
    case MS_INVINCIBLE:
        // Tested before it is raised: a delay of 0 launches on the first update, a delay of 5 on
        // the sixth.
        if (stateCounter++ >= launchDelay) {
            vx = launchVx;
            vy = launchVy;
            stateCounter = 0;
            noHit = false;
            motionFlags = MS_MOVE;
            if (animation != nullptr) {
                animation->setAlpha(255);
            }
        }
        return false;
    case MS_MOVE:
        // Raised before it is tested, so flightFrames 999 ends the flight on its 999th update.
        if (++stateCounter >= flightFrames) {
            stateCounter = 0;
            noHit = true;
            motionFlags = MS_DISAPPEAR;
        }
        return false;
    case MS_DISAPPEAR:
        if (animation != nullptr) {
            // From 255 the alpha falls to 185, 115, 45 and then stops at 0 instead of going to
            // -25.
            animation->setAlpha(std::max(0, animation->getAlpha() - VANISH_ALPHA_STEP));
        }
        // With vanishFrames 0 this holds on the first vanishing update, after a single alpha step;
        // the next update then reports the bullet finished.
        if (stateCounter++ >= vanishFrames) {
            stateCounter = 0;
            motionFlags = MS_DEAD;
        }
        return false;
    case MS_DEAD:
        return true;
    default:
        kolt::util::RepeatedBoxGuard::getInstance()->showError(kolt::KString(u"TouchObject::updateAttack()"),
                                                          kolt::KString(u"通っちゃダメな箇所を取ってるよ！"));
        return false;
    }
}

// Queued as a blended quad in its draw mode, whatever that mode is: the bullet
// shows over the sprites, as the queue is drawn after them.
bool TouchObject::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (!has(MS_MOVE | MS_DISAPPEAR)) {
        return false;
    }
    if (currentPicture() != nullptr) {
        DrawRequest request = spriteRequest();
        request.mode = drawMode;
        request.atOnce = false;
        ObjectDraw::submit(dxg, request);
    }
    return true;
}

}  // namespace morva::action::obj::attack
