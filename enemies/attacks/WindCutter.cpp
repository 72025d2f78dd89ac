/*
 * Places a blade on a spiral around centreX and centreY, which the maker must set, as the position
 * is computed afresh on each update instead of from a velocity. counter first counts the wait and
 * then, cleared, holds the turned angle. updateAttack() never reports an end.
 */
#include "enemies/attacks/WindCutter.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"
#include "classlib/util/TrigonometricalFunctionList.h"
#include "enemies/attacks/AttackPhases.h"

#include <cmath>
#include <numbers>

namespace morva::action::obj::attack::arfild {

WindCutter::WindCutter(int32_t spin, int32_t rotationAngle, int32_t hitInterval)
    : AttackObject(KIND_ENEMY_ATTACK), rotationAngle(rotationAngle), hitInterval(hitInterval), spin(spin)
{
    attribute = ATTRIBUTE_64;
    persistent = true;
    motionFlags = MS_INVINCIBLE;
    noHit = true;
}

bool WindCutter::updateAttack()
{
    if (motionFlags == MS_INVINCIBLE) {
        if (AttackPhases::countPastDelay(counter, delay)) {
            counter = 0;
            noHit = false;
            motionFlags = MS_MOVE;
        }
    } else if (motionFlags == MS_MOVE) {
        spiral();
    }
    return false;
}

// The counter must not go negative, as the square root would then have no real value; spin
// therefore has to be zero or more. At 90 degrees phi is about 1.571 and r about 125, which puts
// the blade 125 pixels below its centre before rotation.
void WindCutter::spiral()
{
    using Trig = kolt::util::TrigonometricalFunctionList;
    angle = wrapDegrees(angle + (facingRight ? TURN : -TURN));
    counter += spin;
    const double phi = static_cast<double>(counter) * std::numbers::pi / 180.0;
    const double r = SPIRAL_RADIUS * std::sqrt(phi);
    double offsetX = r * std::cos(phi);
    double offsetY = r * std::sin(phi);
    if (rotationAngle > 0) {
        const double c = Trig::cos(rotationAngle);
        const double s = Trig::sin(rotationAngle);
        // Kept apart because the next line still needs the unturned offsetX.
        const double turnedX = offsetX * c - offsetY * s;
        offsetY = offsetX * s + offsetY * c;
        offsetX = turnedX;
    }
    x = centreX + static_cast<int32_t>(offsetX);
    y = centreY + static_cast<int32_t>(offsetY);
    // The beat tests degrees, not updates: with spin 7 and an interval of 30 the first common
    // multiple is 210, on the thirtieth update.
    AttackPhases::hitOnBeat(*this, counter, hitInterval);
}

bool WindCutter::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (heldByJewel || has(MS_INVINCIBLE) || animation == nullptr) {
        return false;
    }
    DrawRequest request = spriteRequest();
    request.scaleX = 1.0F;
    request.scaleY = 1.0F;
    request.mode = DRAW_ADD;
    request.atOnce = false;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj::attack::arfild
