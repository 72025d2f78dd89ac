/*
 * Flies along the velocity that aim() sets while countHit() opens and closes noHit and spin()
 * turns the picture. The position and facing must be set before aim(), which reads both. The blade
 * ends when its position lies in a wall, which takes an owner with a map.
 */
#include "enemies/attacks/RollBullet.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectDraw.h"
#include "action/stage/StageMap.h"

#include <cmath>

namespace morva::action::obj {

RollBullet::RollBullet(int32_t hitInterval) : AttackObject(KIND_ENEMY_ATTACK), hitInterval(hitInterval)
{
    persistent = hitInterval >= 0;
    attribute = ATTRIBUTE_1;
}

void RollBullet::aim(int32_t targetX, int32_t targetY, float speed)
{
    const float direction =
        std::atan2(static_cast<float>(targetY - y), static_cast<float>(targetX - x));
    spinAngle = 0;
    spinRight = facingRight;
    spinStep = SPIN_STEP;
    bulletVx = std::cos(direction) * speed;
    bulletVy = std::sin(direction) * speed;
}

bool RollBullet::updateAttack()
{
    x += whole(bulletVx);
    y += whole(bulletVy);
    countHit();
    spin();
    const stage::StageMap* room = owner != nullptr ? owner->getMap() : nullptr;
    return room != nullptr && room->isWall(x, y);
}

void RollBullet::countHit()
{
    hitCounter += 1;
    // With an interval of 2, updates 1 and 2 are harmless and update 3 hits and restarts the
    // count. With -1 the test holds every time.
    if (hitCounter > hitInterval) {
        hitCounter = 0;
        noHit = false;
    } else {
        noHit = true;
    }
}

void RollBullet::spin()
{
    if (spinRight) {
        spinAngle += spinStep;
        // Ten steps of 36 make a full turn back to 0. The other way wraps to 359, which also
        // repeats after ten steps.
        if (spinAngle >= 360) {
            spinAngle = 0;
        }
    } else {
        spinAngle -= spinStep;
        if (spinAngle < 0) {
            spinAngle = 359;
        }
    }
}

bool RollBullet::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (animation == nullptr) {
        return false;
    }
    DrawRequest request = spriteRequest();
    // Spinning right mirrors the picture, unless the picture is already flipped.
    request.flipX = animation->getFlipX() != spinRight;
    request.angle = spinAngle;
    request.scaleX = 1.0F;
    request.scaleY = 1.0F;
    request.atOnce = true;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj
