/*
 * Throws a spinning blade along a straight line. The constructor splits angle and speed into a
 * fixed velocity, and after the delay each update works the position out afresh from the start
 * point and the updates flown. The drawn angle starts at the flight angle but then turns on its
 * own without bending the path. No path of updateAttack() returns true, so the flight is not ended
 * here.
 */
#include "enemies/attacks/FriesCutter.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"
#include "enemies/attacks/AttackPhases.h"

#include <cmath>
#include <numbers>

namespace morva::action::obj::attack::arfild {

namespace {

float radiansOf(int32_t degrees)
{
    return static_cast<float>(degrees) * std::numbers::pi_v<float> / 180.0F;
}

}  // namespace

FriesCutter::FriesCutter(int32_t kind, int32_t delay, int32_t angleDegrees, float speed, int32_t hitInterval)
    : AttackObject(kind), delay(delay), hitInterval(hitInterval),
      velocityX(std::cos(radiansOf(angleDegrees)) * speed), velocityY(std::sin(radiansOf(angleDegrees)) * speed)
{
    angle = angleDegrees;
    persistent = true;
    attribute = ATTRIBUTE_32;
    motionFlags = MS_INVINCIBLE;
    noHit = true;
}

bool FriesCutter::updateAttack()
{
    if (motionFlags == MS_INVINCIBLE) {
        if (AttackPhases::countPastDelay(counter, delay)) {
            // The position depends on this count, so without the restart the blade would jump
            // ahead by the updates it had waited.
            counter = 0;
            noHit = false;
            motionFlags = MS_MOVE;
        }
    } else if (motionFlags == MS_MOVE) {
        fly();
    }
    return false;
}

void FriesCutter::fly()
{
    counter += 1;
    // The sign follows the sideways flight; a blade with no sideways speed turns the negative way.
    angle = wrapDegrees(angle + (velocityX > 0.0F ? TURN : -TURN));
    // Multiplying from the start keeps fractions that adding whole steps would lose: a velocity of
    // 0.25 has moved the blade 2 pixels after eight updates.
    x = startX + whole(static_cast<float>(counter) * velocityX);
    y = startY + whole(static_cast<float>(counter) * velocityY);
    AttackPhases::hitOnBeat(*this, counter, hitInterval);
}

bool FriesCutter::draw(kolt::dxt::DirectGraphics* dxg)
{
    // The waiting phase is not excluded, so the blade can be seen before it flies, while noHit
    // keeps it harmless.
    if (heldByJewel || animation == nullptr) {
        return false;
    }
    DrawRequest request = spriteRequest();
    request.scaleX = 1.0F;
    request.scaleY = 1.0F;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj::attack::arfild
