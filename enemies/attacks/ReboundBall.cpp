/*
 * Steps a ball through fade-in, flight, fade-out and death by motionFlags. The code here never
 * changes x or y: fadeIn() sets vx and vy, bounce() and onLanded() turn them round, and bounce()
 * compares positions between updates to notice that the ball has stopped.
 */
#include "enemies/attacks/ReboundBall.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectDraw.h"
#include "action/stage/StageMap.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack::rns {

ReboundBall::ReboundBall(int32_t speedX) : AttackObject(KIND_ENEMY_ATTACK), speedX(speedX)
{
    vx = 0.0F;
    vy = 0.0F;
    persistent = false;
    attribute = ATTRIBUTE_2;
    gravitySuspended = true;
    // Harmless until fadeIn() has finished, and again once bounce() finds the ball at rest.
    noHit = true;
    landsOnGround = true;
    motionFlags = MS_INVINCIBLE;
}

bool ReboundBall::updateAttack()
{
    switch (motionFlags) {
    case MS_INVINCIBLE: fadeIn(); return false;
    case MS_MOVE: bounce(); return false;
    case MS_DISAPPEAR: fadeOut(); return false;
    case MS_DEAD: return true;
    default: AttackPhases::guardPhase(u"ReboundBall::updateAttack()"); return false;
    }
}

// A ball without a picture has nothing to fade and flies at once.
void ReboundBall::fadeIn()
{
    // From alpha 0 in steps of 9 the ball is full on the 29th update, since 28 steps give 252.
    if (animation != nullptr && AttackPhases::shiftAlpha(animation, FADE_IN_STEP) < 255) {
        return;
    }
    motionFlags = MS_MOVE;
    counter = 0;
    noHit = false;
    vx = static_cast<float>(speedX);
    vy = static_cast<float>(speedY);
}

// Only the side it faces is felt for walls, whichever way it now flies.
void ReboundBall::bounce()
{
    if (!hitRects.empty()) {
        const HitRect& box = hitRects.front();
        // The side is probed at the height of y and the bottom at x. At most one component turns
        // per update, the side first. Without a hit box neither probe is made.
        if (isWall(x + (facingRight ? box.right : box.left), y)) {
            vx = -vx;
        } else if (isWall(x, y + box.bottom)) {
            vy = -vy;
        }
    }
    // Rest means that neither coordinate has changed since the previous flying update.
    if (x == lastX && y == lastY) {
        motionFlags = MS_DISAPPEAR;
        counter = 0;
        noHit = true;
    }
    lastX = x;
    lastY = y;
}

void ReboundBall::fadeOut()
{
    if (AttackPhases::shiftAlpha(animation, -FADE_OUT_STEP) == 0) {
        // The ball is removed on the next update, when the switch meets MS_DEAD.
        motionFlags = MS_DEAD;
        counter = 0;
    }
}

bool ReboundBall::isWall(int32_t atX, int32_t atY) const
{
    const stage::StageMap* room = owner != nullptr ? owner->getMap() : nullptr;
    return room != nullptr && room->isWall(atX, atY);
}

bool ReboundBall::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (currentPicture() == nullptr) {
        return false;
    }
    DrawRequest request = spriteRequest();
    request.scaleX = DRAW_SCALE;
    request.scaleY = DRAW_SCALE;
    request.atOnce = true;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj::attack::rns
