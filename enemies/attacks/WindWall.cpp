/*
 * Counts updates from construction and lets that one counter drive the hit rhythm, the rise and
 * the end. start() supplies the box, blow and hidden state once the wall has been placed.
 */
#include "enemies/attacks/WindWall.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"

namespace morva::action::obj {

WindWall::WindWall(int32_t kind, int32_t riseDelay) : AttackObject(kind), riseDelay(riseDelay)
{
    persistent = true;
    attribute = ATTRIBUTE_64;
}

void WindWall::start()
{
    setHitRect(0, 0, -70, 70, -20, 20);
    secondRect = hitRects.front();
    motionFlags = MS_INVINCIBLE;
    knockbackX = 0;
    knockbackY = -20;
    stunFrames = 3;
}

bool WindWall::updateAttack()
{
    counter += 1;
    // Flipping on every even update leaves it able to hit on two in four.
    if (counter % 2 == 0) {
        noHit = !noHit;
    }
    if (counter >= riseDelay) {
        // With riseDelay 20 the wall rises on updates 20 to 100, 81 steps or 162 pixels in all.
        y -= RISE_STEP;
        motionFlags = MS_STAND;
    }
    return counter >= LIFE_FRAMES;
}

bool WindWall::draw(kolt::dxt::DirectGraphics* dxg)
{
    // The picture is tested first, because the alpha is read through animation.
    if (has(MS_INVINCIBLE) || currentPicture() == nullptr || animation->getAlpha() == 0) {
        return false;
    }
    DrawRequest request = spriteRequest();
    request.angle = 0;
    request.scaleX = 2.0F;
    request.scaleY = 1.0F;
    request.mode = DRAW_ADD;
    request.atOnce = false;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj
