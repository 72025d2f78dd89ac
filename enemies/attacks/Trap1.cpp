/*
 * Takes a shot from fade-in through flight to fade-out, turning its picture on every update. The
 * launch velocity is held back until the fade-in is done. The flight ends when the position stays
 * the same for an update, so walls and landings matter by stopping the shot: fly() clears vx at a
 * wall and onLanded() wears down vy.
 */
#include "enemies/attacks/Trap1.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectDraw.h"
#include "action/stage/StageMap.h"
#include "enemies/attacks/AttackPhases.h"

#include <algorithm>

namespace morva::action::obj::attack::trap {

// The 1 added to fadeStep makes up for integer division: a divisor of 10 gives 26, and ten steps
// make 260, enough to reach 255 where steps of 25 would stop at 250.
Trap1::Trap1(bool bounces, int32_t launchVx, int32_t launchVy, int32_t fadeDivisor, int32_t hitInterval,
             int32_t spin)
    : AttackObject(KIND_ENEMY_ATTACK), bounces(bounces),
      // A divisor left at 0 (a level outside the five) fades as one of 1.
      fadeStep(255 / std::max(fadeDivisor, 1) + 1), hitInterval(hitInterval), spin(spin), launchVx(launchVx),
      launchVy(launchVy)
{
    persistent = true;
    attribute = ATTRIBUTE_1;
    gravity = GRAVITY;
    landsOnGround = bounces;
    // A shot that does not bounce flies in a straight line at its launch velocity, without gravity
    // or landing.
    if (!bounces) {
        gravitySuspended = true;
        vx = 0.0F;
        vy = 0.0F;
    }
    noHit = true;
    setHitRect(0, 0, -HALF_SIZE, HALF_SIZE, -HALF_SIZE, HALF_SIZE);
    motionFlags = MS_INVINCIBLE;
}

bool Trap1::updateAttack()
{
    turn();
    switch (motionFlags) {
    case MS_INVINCIBLE: fadeIn(); return false;
    case MS_MOVE: fly(); return false;
    case MS_DISAPPEAR: fadeOut(); return false;
    case MS_DEAD: return true;
    default: AttackPhases::guardPhase(u"Trap1::updateAttack()"); return false;
    }
}

void Trap1::turn()
{
    angle = wrapDegrees(facingRight ? angle + spin : angle - spin);
}

void Trap1::fadeIn()
{
    // A shot without a picture has nothing to fade and goes at once.
    if (animation != nullptr && AttackPhases::shiftAlpha(animation, fadeStep) < 255) {
        return;
    }
    motionFlags = MS_MOVE;
    phaseCounter = 0;
    noHit = false;
    vx = static_cast<float>(launchVx);
    vy = static_cast<float>(launchVy);
}

void Trap1::fly()
{
    // Until the first contact noHit stays false, so the shot can hit on any update; afterwards the
    // beat decides, counted from that contact.
    if (touched) {
        phaseCounter += 1;
        AttackPhases::hitOnBeat(*this, phaseCounter, hitInterval);
    }
    if (frontCornerInWall()) {
        vx = 0.0F;
    }
    // Whole pixel positions are compared, and both axes must stand still: a shot stopped by a wall
    // but still falling flies on.
    if (x == lastX && y == lastY) {
        motionFlags = MS_DISAPPEAR;
        phaseCounter = 0;
        noHit = true;
    }
    lastX = x;
    lastY = y;
}

bool Trap1::frontCornerInWall() const
{
    const stage::StageMap* room = owner != nullptr ? owner->getMap() : nullptr;
    if (room == nullptr || hitRects.empty()) {
        return false;
    }
    const HitRect& box = hitRects.front();
    // Probes the upper front corner, so the floor under the shot does not count as a wall. Facing
    // right at (100, 80) this is (122, 58).
    return room->isWall(x + (facingRight ? box.right : box.left), y + box.top);
}

void Trap1::fadeOut()
{
    // Relies on shiftAlpha() stopping at 0, since steps of 10 down from 255 pass from 5 to below
    // 0.
    if (AttackPhases::shiftAlpha(animation, -FADE_OUT_STEP) == 0) {
        motionFlags = MS_DEAD;
        phaseCounter = 0;
    }
}

// Landing at speed 9 sends the shot up at 4, landing at 3 sends it up at 1, and anything under 2
// stops it, which lets fly() find it at rest.
void Trap1::onLanded()
{
    if (!bounces) {
        return;
    }
    // Half the whole part, rounded down as a shift does, upward.
    vy = vy >= 2.0F ? static_cast<float>(-(whole(vy) >> 1)) : 0.0F;
}

bool Trap1::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (animation == nullptr) {
        return false;
    }
    DrawRequest request = spriteRequest();
    request.scaleX = 1.0F;
    request.scaleY = 1.0F;
    request.atOnce = true;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj::attack::trap
