/*
 * Sends a weapon out, holds it and brings it back, using MS_MOVE for both journeys and telling
 * them apart by returning. counter restarts with each leg, and the hit beat restarts with it.
 */
#include "enemies/attacks/RollScythe.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"
#include "enemies/attacks/AttackPhases.h"

#include <algorithm>

namespace morva::action::obj::attack::melmil {

namespace {

// Half of what the hover leaves of the flight; a flight less than 2 above
// the hover would make no travel at all, and a speed of range / 0.
int32_t travelOf(int32_t flightTime, int32_t hover)
{
    // A flight of 60 with a hover of 20 gives 20 updates each way; an odd remainder loses one
    // update.
    return std::max((flightTime - hover) >> 1, 1);
}

}  // namespace

// travelFrames must stay declared before speed in the class, because speed is initialized from it.
// The division drops fractions: a range of 150 over 20 updates gives 7 pixels, so the weapon turns
// back after 140.
RollScythe::RollScythe(int32_t kind, bool facingRight, int32_t flightTime, int32_t spin, int32_t hover,
                       int32_t hitPeriod, int32_t range)
    : AttackObject(kind), spin(facingRight ? spin : -spin), hover(hover), travelFrames(travelOf(flightTime, hover)),
      speed(static_cast<int32_t>(static_cast<float>(range) / static_cast<float>(travelFrames))),
      hitPeriod(hitPeriod)
{
    if (!facingRight) {
        speed = -speed;
    }
    persistent = true;
    attribute = ATTRIBUTE_1;
    this->facingRight = facingRight;
}

bool RollScythe::updateAttack()
{
    counter += 1;
    AttackPhases::hitOnBeat(*this, counter, hitPeriod);
    turn();
    switch (motionFlags) {
    case MS_MOVE:
        // Both legs take the same number of equal steps, so the weapon ends where it began.
        x += returning ? -speed : speed;
        if (counter >= travelFrames) {
            counter = 0;
            if (returning) {
                motionFlags = 0;
                return true;
            }
            motionFlags = MS_STAND;
        }
        return false;
    case MS_STAND:
        // Even a hover of 0 spends one update here.
        if (counter >= hover) {
            counter = 0;
            motionFlags = MS_MOVE;
            returning = true;
        }
        return false;
    default: AttackPhases::guardPhase(u"RollScythe::updateAttack()"); return false;
    }
}

void RollScythe::turn()
{
    angle += spin;
    // Corrects by one turn only, so a spin beyond 360 either way would leave the range. 350 plus
    // 20 becomes 10.
    if (angle > 360) {
        angle -= 360;
    } else if (angle < 0) {
        angle += 360;
    }
}

bool RollScythe::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (heldByJewel || animation == nullptr) {
        return false;
    }
    DrawRequest request = spriteRequest();
    request.scaleX = 1.0F;
    request.scaleY = 1.0F;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj::attack::melmil
