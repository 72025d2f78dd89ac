/*
 * Flies at a fixed velocity that aimDegrees() or aimRadians() sets together with the drawing
 * angle; unaimed, it stays where it is. updateAttack() adds the velocity and ends the needle once
 * its new position is in a wall.
 */
#include "enemies/attacks/Needle.h"

#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectDraw.h"
#include "action/obj/ObjectKind.h"
#include "action/stage/StageMap.h"

#include <cmath>
#include <numbers>

namespace morva::action::obj::attack {

Needle::Needle() : AttackObject(KIND_ENEMY_ATTACK)
{
    attribute = 1;
    gravitySuspended = true;
}

void Needle::aimDegrees(int32_t degrees)
{
    angleDeg = degrees;
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    needleVx = static_cast<float>(std::cos(radians) * SPEED);
    needleVy = static_cast<float>(std::sin(radians) * SPEED);
}

void Needle::aimRadians(float radians)
{
    // Only the drawn angle loses its fraction: 1 radian is drawn at 57 degrees but flown at 57.3.
    angleDeg = static_cast<int32_t>(radians * 180.0F / std::numbers::pi_v<float>);
    needleVx = std::cos(radians) * SPEED;
    needleVy = std::sin(radians) * SPEED;
}

bool Needle::updateAttack()
{
    x += whole(needleVx);
    y += whole(needleVy);
    const stage::StageMap* room = owner != nullptr ? owner->getMap() : nullptr;
    // Without an owner or a map there is no wall to meet, so the needle flies on.
    return room != nullptr && room->isWall(x, y);
}

bool Needle::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (animation == nullptr) {
        return false;
    }
    DrawRequest request = spriteRequest();
    request.angle = angleDeg;
    request.alpha = 255;
    request.flipX = false;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj::attack
