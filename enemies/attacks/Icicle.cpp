/*
 * Forms an icicle frame by frame, hands it over to gravity, and plays the frames backwards once it
 * is stopped. The update does nothing during the fall; the way out of that phase is through
 * onCollide or onLanded, which both call melt. After that, vanish reports the end when no frame is
 * left to step back to.
 */
#include "enemies/attacks/Icicle.h"

#include "action/obj/AttackAttribute.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack::melmil {

Icicle::Icicle(int32_t delay) : AttackObject(KIND_ENEMY_ATTACK), delay(delay)
{
    period = 5;
    gravity = 4;
    gravityFactor = 0.5F;
    knockbackX = 5;
    knockbackY = 10;
    persistent = true;
    attribute = ATTRIBUTE_32;
    motionFlags = MS_INVINCIBLE;
    noHit = true;
    gravitySuspended = true;
}

bool Icicle::updateAttack()
{
    switch (motionFlags) {
    case MS_INVINCIBLE: waitToForm(); return false;
    case FORMING: form(); return false;
    case MS_MOVE: return false;  // gravity moves it
    case MS_DISAPPEAR: return vanish();
    default: AttackPhases::guardPhase(u"Icicle::updateAttack()"); return false;
    }
}

void Icicle::waitToForm()
{
    if (AttackPhases::countPastDelay(counter, delay)) {
        motionFlags = FORMING;
        AttackPhases::rewind(animation);
        counter = 0;
    }
}

void Icicle::form()
{
    counter += 1;
    if (counter < framePeriod) {
        return;
    }
    AttackPhases::advanceFrame(animation);
    counter = 0;
    // Hits and gravity are switched on together with the last frame, so a half-formed icicle
    // neither hurts nor drops.
    if (AttackPhases::showsLastFrame(animation)) {
        motionFlags = MS_MOVE;
        noHit = false;
        gravitySuspended = false;
    }
}

bool Icicle::vanish()
{
    counter += 1;
    // With framePeriod 10 this is every fifth update, twice as fast as the forming.
    if (counter < framePeriod / 2) {
        return false;
    }
    counter = 0;
    if (!AttackPhases::stepBack(animation)) {
        return false;
    }
    motionFlags = 0;
    return true;
}

// Sets everything vanish relies on, whatever the phase was: no speed, no gravity, no hits, and a
// count from zero.
void Icicle::melt()
{
    vx = 0.0F;
    vy = 0.0F;
    noHit = true;
    gravitySuspended = true;
    motionFlags = MS_DISAPPEAR;
    counter = 0;
}

}  // namespace morva::action::obj::attack::melmil
