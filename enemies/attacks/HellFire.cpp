/*
 * Drives a projectile through two phases kept in motionFlags: a wait, then a straight flight.
 * While flying, each position is worked out afresh from startX, startY and the number of updates
 * flown, so rounding to whole pixels never adds up along the path. The start point has to be in
 * place before the first flying update, because the position is overwritten from it.
 */
#include "enemies/attacks/HellFire.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"
#include "action/obj/ObjectKind.h"
#include "enemies/attacks/AttackPhases.h"

#include <cmath>
#include <numbers>

namespace morva::action::obj {

namespace {

// The angle's radians in single precision, as the flight is worked out.
float radiansOf(int32_t degrees)
{
    return static_cast<float>(static_cast<double>(degrees) * std::numbers::pi / 180.0);
}

}  // namespace

HellFire::HellFire(int32_t delayFrames, int32_t angleDegrees, float speed)
    : AttackObject(KIND_ENEMY_ATTACK), angleDeg(angleDegrees), delayFrames(delayFrames),
      velocityX(std::cos(radiansOf(angleDegrees)) * speed), velocityY(std::sin(radiansOf(angleDegrees)) * speed)
{
    persistent = false;
    attribute = ATTRIBUTE_16;
    motionFlags = MS_INVINCIBLE;
}

bool HellFire::updateAttack()
{
    if (has(MS_INVINCIBLE)) {
        waitToFly();
    } else if (has(MS_MOVE)) {
        fly();
    }
    return false;
}

void HellFire::waitToFly()
{
    if (!attack::AttackPhases::countPastDelay(flightCounter, delayFrames)) {
        return;
    }
    motionFlags = MS_MOVE;
    // The wait and the flight share this counter; a count left from the wait would throw the first
    // flying position ahead along the path.
    flightCounter = 0;
    animating = true;
    advanceFrames = true;
    tickCounter = 0;
}

void HellFire::fly()
{
    flightCounter += 1;
    const auto t = static_cast<float>(flightCounter);
    // At angle 0 and speed 4, the third flying update gives startX + 12.
    x = startX + whole(velocityX * t);
    y = startY + whole(velocityY * t);
}

bool HellFire::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (animation == nullptr) {
        return false;
    }
    // At once in both phases, whatever the draw mode.
    DrawRequest request = spriteRequest();
    request.alpha = 255;
    request.angle = 0;
    request.scaleX = 1.0F;
    request.scaleY = 1.0F;
    request.mode = DRAW_ALPHA_POINT;
    request.atOnce = true;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj
