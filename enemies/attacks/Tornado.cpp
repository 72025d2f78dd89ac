/*
 * Moves a whirlwind through growing, travelling and fading, one step per update. The phase sits in
 * motionFlags, and phaseCounter is reused by each phase with another meaning, so whoever changes
 * the phase must also set the counter. A collision jumps straight to the fade.
 */
#include "enemies/attacks/Tornado.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack::renis {

Tornado::Tornado(int32_t speed, bool facingRight, int32_t fadeStep, int32_t travelFrames)
    : AttackObject(KIND_ENEMY_ATTACK), fadeStep(fadeStep), moveSpeed(facingRight ? speed : -speed),
      moveFrames(travelFrames)
{
    attribute = ATTRIBUTE_64;
    persistent = false;
    this->facingRight = facingRight;
    // The maker starts it growing as well.
    motionFlags = MS_INVINCIBLE;
}

bool Tornado::updateAttack()
{
    switch (motionFlags) {
    case MS_INVINCIBLE: grow(); return false;
    case MS_MOVE: travel(); return false;
    case MS_DISAPPEAR: return fade();
    default: AttackPhases::guardPhase(u"Tornado::updateAttack()"); return false;
    }
}

void Tornado::grow()
{
    // The alpha is taken before the step is added: with fadeStep 30 it runs 0, 30 and so on to
    // 210, and the eighth update starts the travel. A fadeStep of 0 would never get there.
    const int32_t alpha = phaseCounter;
    if (animation != nullptr) {
        animation->setAlpha(alpha);
    }
    phaseCounter += fadeStep;
    if (alpha >= FULL_ALPHA) {
        phaseCounter = 0;
        motionFlags = MS_MOVE;
        vx = static_cast<float>(moveSpeed);
    }
}

void Tornado::travel()
{
    // With moveFrames 30 the counter passes 0 to 29 while travelling, and the thirty-first update
    // stops it.
    if (phaseCounter >= moveFrames) {
        phaseCounter = 0;
        vx = 0.0F;
        motionFlags = MS_DISAPPEAR;
    }
    // Counted on the turning update too, so the fade starts one step in.
    phaseCounter += 1;
}

bool Tornado::fade()
{
    // After a full travel the counter enters at 1, so a fadeStep of 20 gives 199, 179 and so on to
    // 19, then -1, which ends it on the eleventh update.
    const int32_t alpha = FULL_ALPHA - phaseCounter;
    if (animation != nullptr) {
        animation->setAlpha(alpha);
    }
    phaseCounter += fadeStep;
    if (alpha > 0) {
        return false;
    }
    motionFlags = 0;
    phaseCounter = 0;
    vx = 0.0F;
    return true;
}

void Tornado::onCollide()
{
    motionFlags = MS_DISAPPEAR;
    vx = 0.0F;
    // Starts the fade from the full 200 instead of from the distance travelled so far.
    phaseCounter = 0;
}

bool Tornado::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (heldByJewel) {
        return false;
    }
    // While noHit is set the picture is drawn once, by the request below, instead of twice.
    if (!noHit) {
        ActionObject::draw(dxg);
    }
    if (animation == nullptr) {
        return false;
    }
    // Once more, upright and unscaled, over the turned and scaled picture.
    DrawRequest request = spriteRequest();
    request.angle = 0;
    request.scaleX = 1.0F;
    request.scaleY = 1.0F;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj::attack::renis
