/*
 * Runs a bolt through three phases kept in motionFlags: waiting, striking, dead. updateAttack()
 * hands each update to the phase's method, and both methods share counter, which is cleared
 * between them. setup() must give the picture, scale and pace before the first update, and it puts
 * the bolt back into its waiting phase.
 */
#include "enemies/attacks/Thunder.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack::melmil {

Thunder::Thunder(int32_t kind, int32_t delay, int32_t hitPeriod) : Plazma(kind), delay(delay), hitPeriod(hitPeriod)
{
    drawMode = DRAW_ADD;
    persistent = true;
    attribute = ATTRIBUTE_128;
    motionFlags = MS_INVINCIBLE;
}

void Thunder::setup(Animation* picture, float scale, int32_t period)
{
    setAnimation(picture);
    boltScale = scale;
    framePeriod = period;
    motionFlags = MS_INVINCIBLE;
    // No hit can land during the wait; from the strike on, hitOnBeat() governs when the bolt may
    // hit.
    noHit = true;
    holdLastFrame();
    counter = 0;
}

bool Thunder::updateAttack()
{
    switch (motionFlags) {
    case MS_INVINCIBLE: waitToStrike(); return false;
    case MS_MOVE: strike(); return false;
    case MS_DEAD: return true;
    default: AttackPhases::guardPhase(u"Thunder::updateAttack()"); return false;
    }
}

void Thunder::waitToStrike()
{
    if (AttackPhases::countPastDelay(counter, delay)) {
        motionFlags = MS_MOVE;
        AttackPhases::rewind(animation);
        // Cleared so that the hit and frame beats count from the start of the strike, whatever the
        // delay was.
        counter = 0;
    }
}

void Thunder::strike()
{
    counter += 1;
    AttackPhases::hitOnBeat(*this, counter, hitPeriod);
    if (!AttackPhases::onBeat(counter, framePeriod)) {
        return;
    }
    // Past the last frame (at once without a picture): the bolt has struck.
    if (animation == nullptr || AttackPhases::advanceFrame(animation)) {
        // The switch sees this phase on the next update, so the bolt reports its end one update
        // after the sheet has run out.
        motionFlags = MS_DEAD;
    }
}

bool Thunder::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (heldByJewel || motionFlags != MS_MOVE || animation == nullptr) {
        return false;
    }
    DrawRequest request = spriteRequest();
    request.angle = 0;
    request.scaleX = boltScale;
    request.scaleY = boltScale;
    request.mode = DRAW_ADD;
    request.atOnce = false;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj::attack::melmil
