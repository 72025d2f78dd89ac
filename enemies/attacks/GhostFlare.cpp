/*
 * Drops a shot along a straight line and shows it only through a particle trail. setup() must run
 * before the shot is updated or drawn, since it fixes the start point and configures the emitter.
 * updateAttack() waits, then has fly() compute the position from the flight count and check the
 * room's walls. The trail is advanced by draw() instead, so it keeps pace with drawing and not
 * with updates.
 */
#include "enemies/attacks/GhostFlare.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/IObjectWorld.h"
#include "action/stage/StageMap.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack::ghost {

GhostFlare::GhostFlare(bool right, bool persistsAfterHit, int32_t hitPeriod, double speed, double fallSpeed)
    : AttackObject(KIND_ENEMY_ATTACK), hitPeriod(hitPeriod), speedX(right ? speed : -speed), speedY(fallSpeed),
      emitter(std::make_unique<kolt::dxt::effect2D::MultiRandomParticle>())
{
    facingRight = right;
    persistent = persistsAfterHit;
    attribute = ATTRIBUTE_16;
    motionFlags = MS_INVINCIBLE;
    drawMode = DRAW_ADD;
}

GhostFlare::~GhostFlare() = default;

void GhostFlare::setup(Animation* picture, int32_t startAtX, int32_t startAtY)
{
    setAnimation(picture);
    startX = startAtX;
    startY = startAtY;
    x = startAtX;
    y = startAtY;
    IPicture* current = currentPicture();
    // The texture is read from the current picture, so setAnimation() has to come first.
    emitter->setEmitter(current != nullptr ? current->getTexture() : nullptr, TRAIL_EXIST_TIME, 1);
    emitter->setInterval(0);
    // The drag's sign is opposite to the facing, against the way the shot drifts.
    emitter->setParameters(x, y, 0, 3, 0, 5, facingRight ? -TRAIL_DRAG : TRAIL_DRAG, 0.0, 1.0F, 1.0F);
    emitter->setSubParameters(TRAIL_ALPHA_DECREMENT, 1, 1, TRAIL_SCALE_DECREMENT);
}

bool GhostFlare::updateAttack()
{
    counter += 1;
    switch (motionFlags) {
    case MS_INVINCIBLE:
        // The counter has already stepped, so a delay of 5 launches on the fifth update and a
        // delay of 0 on the first. The shot begins to move on the update after that.
        if (counter >= delay) {
            motionFlags = MS_MOVE;
            counter = 0;
            noHit = false;
        }
        return false;
    case MS_MOVE:
        fly(counter);
        return false;
    default:
        return has(MS_DEAD);
    }
}

void GhostFlare::fly(int32_t count)
{
    // The whole sum is cut to an integer, not each step, so slow drifts still add up: from 100 at
    // 0.25 an update, x is 100 after three updates and 102 after eight.
    x = static_cast<int32_t>(count * speedX + startX);
    y = static_cast<int32_t>(count * speedY + startY);
    const stage::StageMap* room = owner != nullptr ? owner->getMap() : nullptr;
    // Only the new point is tested, not the path to it. Without an owner or a map the shot flies
    // on unchecked.
    if (room != nullptr && room->isWall(x, y)) {
        // The beat below still runs in this update; updateAttack() reports the end on its next
        // call.
        motionFlags = MS_DEAD;
    }
    AttackPhases::hitOnBeat(*this, count, hitPeriod);
}

bool GhostFlare::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (motionFlags == MS_MOVE) {
        emitter->setEmitterPosition(showX, showY);
        emitter->update();
        emitter->draw(dxg);
    }
    // The answer is false even when the trail has just been drawn.
    return false;
}

}  // namespace morva::action::obj::attack::ghost
