/*
 * Takes a strike through waiting, falling, standing and fading, with motionFlags choosing the
 * step. The fall is ended by how far the picture has stretched, not by a count, which leaves the
 * counter free to be restarted for the pillar. Only the fade can return true and end the strike.
 */
#include "enemies/attacks/Metsu.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"

#include <algorithm>

namespace morva::action::obj {

Metsu::Metsu(int32_t kind, int32_t appearDelay) : AttackObject(kind), appearDelay(appearDelay)
{
    persistent = true;
    attribute = ATTRIBUTE_4096;
    // Its maker sets the waiting phase too; a strike left without one would
    // never start its course and never leave the world.
    motionFlags = MS_INVINCIBLE;
}

bool Metsu::updateAttack()
{
    switch (motionFlags) {
    case MS_INVINCIBLE:
        return waitToFall();
    case MS_MOVE:
        return fall();
    case MS_ATTACK:
        return standAsPillar();
    case MS_DEAD:
        return fade();
    default:
        return false;
    }
}

bool Metsu::waitToFall()
{
    counter += 1;
    // Delays of 0 and 1 act alike, since the count is raised before the test.
    if (counter >= appearDelay) {
        motionFlags = MS_MOVE;
        noHit = true;
    }
    return false;
}

bool Metsu::fall()
{
    y += FALL_STEP;
    stretch += STRETCH_STEP;
    // If stretch starts at 1 and gains 2 an update, it passes 76 on the 38th update, at 77; by
    // then y has moved 38 * 7 = 266.
    if (stretch < PILLAR_STRETCH) {
        return false;
    }
    noHit = false;
    counter = 0;
    motionFlags = MS_ATTACK;
    return false;
}

bool Metsu::standAsPillar()
{
    counter += 1;
    // Hits open at counts 10, 20 and so on up to 110; the one due at 120 is shut by the end of the
    // phase below.
    noHit = counter % PILLAR_HIT_INTERVAL != 0;
    // A scale of 1 doubles six times, to 64, and then stops; the box is set again at each
    // doubling, so the two stay in step.
    if (scale <= WIDEST_BEFORE_DOUBLING) {
        scale *= 2.0F;
        // The box widens to the right as the picture does from its left edge.
        setHitRect(static_cast<int32_t>(scale / 2.0F), 0, static_cast<int32_t>(-scale), static_cast<int32_t>(scale),
                   -PILLAR_HALF_HEIGHT, PILLAR_HALF_HEIGHT);
    }
    if (counter >= PILLAR_FRAMES) {
        noHit = true;
        motionFlags = MS_DEAD;
    }
    return false;
}

bool Metsu::fade()
{
    if (animation == nullptr) {
        return true;
    }
    // Clamping lets the alpha land on exactly 0, which the test below needs; from 255 that takes
    // 26 updates.
    animation->setAlpha(std::clamp(animation->getAlpha() - FADE_STEP, 0, 255));
    return animation->getAlpha() == 0;
}

bool Metsu::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (has(MS_INVINCIBLE) || currentPicture() == nullptr) {
        return false;
    }
    DrawRequest request = spriteRequest();
    request.y = showY - drawOffsetY;
    request.angle = 0;
    request.scaleX = scale;
    request.scaleY = stretch;
    request.mode = DRAW_ADD;
    request.atOnce = false;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj
