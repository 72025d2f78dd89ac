/*
 * Hides a flame through its delay, then starts its animation and lets it hit in a single update.
 * One counter times both the burst and the hit, and the animation's last frame ends it.
 */
#include "enemies/attacks/HellFlame.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack::blood {

HellFlame::HellFlame(int32_t delayFrames) : AttackObject(KIND_ENEMY_ATTACK), delayFrames(delayFrames)
{
    persistent = true;
    attribute = ATTRIBUTE_16;
    animating = false;
    period = 3;
    motionFlags = MS_INVINCIBLE;
}

bool HellFlame::updateAttack()
{
    if (AttackPhases::countOntoDelay(counter, delayFrames)) {
        AttackPhases::startAnimation(*this);
        motionFlags = MS_MOVE;
    }
    // A picture already resting on its last frame would otherwise end the flame before it burst
    // out.
    if (counter < delayFrames) {
        return false;
    }
    // With hitStep 5 and period 3, only the update 15 counts past the delay can hit.
    noHit = counter - delayFrames != hitStep * period;
    return AttackPhases::showsLastFrame(animation);
}

bool HellFlame::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (heldByJewel || has(MS_INVINCIBLE) || animation == nullptr) {
        return false;
    }
    DrawRequest request = spriteRequest();
    request.angle = 0;
    request.scaleX = 1.0F;
    request.scaleY = 1.0F;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj::attack::blood
