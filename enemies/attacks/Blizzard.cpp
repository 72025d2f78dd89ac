/*
 * Carries one piece of a storm through two phases kept in motionFlags: a wait in which draw()
 * shows nothing, then the flight. The spin given at construction decides how the piece turns, when
 * it may hit and whether a hit uses it up. No path of updateAttack() returns true, so the phases
 * here never end the flight themselves.
 */
#include "enemies/attacks/Blizzard.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack::melmil {

Blizzard::Blizzard(int32_t spin, bool facingRight, int32_t delay, int32_t hitPeriod)
    : AttackObject(KIND_ENEMY_ATTACK), delay(delay), hitPeriod(hitPeriod), spin(spin)
{
    attribute = ATTRIBUTE_32;
    angle = 0;
    this->facingRight = facingRight;
    // A spinning block survives its hits; a flake is used up by the first.
    persistent = spin != NO_SPIN;
    motionFlags = MS_INVINCIBLE;
}

bool Blizzard::updateAttack()
{
    if (motionFlags == MS_INVINCIBLE) {
        if (AttackPhases::countPastDelay(counter, delay)) {
            motionFlags = MS_MOVE;
            // The wait and the hit beat share this counter, so it restarts for the beat to count
            // from the launch.
            counter = 0;
        }
    } else if (motionFlags == MS_MOVE) {
        fly();
    }
    return false;
}

void Blizzard::fly()
{
    if (spin != NO_SPIN) {
        angle += spin;
        // One correction is enough while spin stays within a full turn: 350 plus 20 gives 370,
        // which becomes 10. Exactly 360 is left as it is.
        if (angle > 360) {
            angle -= 360;
        } else if (angle < 0) {
            angle += 360;
        }
        counter += 1;
        AttackPhases::hitOnBeat(*this, counter, hitPeriod);
    } else {
        angle = 0;
        noHit = false;
    }
    // The same speed goes into both axes, so the path is a 45 degree diagonal: 10 across and 10
    // down an update by default.
    x += facingRight ? speed : -speed;
    y += speed;
}

bool Blizzard::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (heldByJewel || has(MS_INVINCIBLE) || animation == nullptr) {
        return false;
    }
    DrawRequest request = spriteRequest();
    request.flipX = false;
    request.scaleX = 1.0F;
    request.scaleY = 1.0F;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj::attack::melmil
