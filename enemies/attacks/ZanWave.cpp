/*
 * Holds a wave back for its delay, then steers it by speed alone until it has slowed to a stop and
 * faded. The same counter times the delay, the slowing and the hits.
 */
#include "enemies/attacks/ZanWave.h"

#include "action/obj/AttackAttribute.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack::berferm {

ZanWave::ZanWave(int32_t kind, int32_t delayFrames, int32_t hitInterval, float speed, int32_t decayDelay,
                 float deceleration)
    : AttackObject(kind), delayFrames(delayFrames), hitInterval(hitInterval), speed(speed), decayDelay(decayDelay),
      deceleration(deceleration)
{
    persistent = true;
    attribute = ATTRIBUTE_512;
    motionFlags = MS_INVINCIBLE;
    drawMode = DRAW_ALPHA_POINT;
}

bool ZanWave::updateAttack()
{
    if (AttackPhases::countOntoDelay(counter, delayFrames)) {
        AttackPhases::startAnimation(*this);
        motionFlags = MS_MOVE;
    }
    if (counter < delayFrames) {
        return false;
    }
    // With a delay of 10 and a decayDelay of 20 the first loss comes at count 31.
    if (counter > delayFrames + decayDelay) {
        speed -= deceleration;
        if (speed < 0.0F) {
            // Clamped to exactly 0, which the fade test below compares with: speed 5 losing 2 goes
            // 3, 1, 0.
            speed = 0.0F;
        }
    }
    vx = facingRight ? speed : -speed;
    bool finished = false;
    if (speed == 0.0F) {
        finished = AttackPhases::shiftAlpha(animation, -FADE_STEP) == 0;
    }
    const int32_t alpha = animation != nullptr ? animation->getAlpha() : 255;
    // The first fade step already ends the hits; without a picture the wave counts as opaque.
    if (alpha < 255) {
        noHit = true;
    } else {
        AttackPhases::hitOnBeat(*this, counter, hitInterval);
    }
    return finished;
}

}  // namespace morva::action::obj::attack::berferm
