/*
 * Keeps a turning bolt in one place through a hidden wait, an active time of repeated hits and a
 * short fade. motionFlags picks the handler, and the shared counter restarts at each change of
 * phase. The drawn angle is kept in boltAngle, apart from the hit box, so turning changes only the
 * picture.
 */
#include "enemies/attacks/Lightning.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack::irene {

Lightning::Lightning(int32_t kind, int32_t delay, int32_t hitPeriod, int32_t lifeFrames, float scale)
    : Plazma(kind), delay(delay), hitPeriod(hitPeriod), lifeFrames(lifeFrames), boltScale(scale)
{
    drawMode = DRAW_ADD;
    persistent = true;
    attribute = ATTRIBUTE_128;
    // The box comes from HALF_SIZE alone; boltScale enters only in draw.
    setHitRect(0, 0, -HALF_SIZE, HALF_SIZE, -HALF_SIZE, HALF_SIZE);
    vx = 0.0F;
    vy = 0.0F;
    noHit = true;
    gravitySuspended = true;
    gravity = 4;
    motionFlags = MS_INVINCIBLE;
}

bool Lightning::updateAttack()
{
    switch (motionFlags) {
    case MS_INVINCIBLE: waitToStrike(); return false;
    case MS_MOVE: strike(); return false;
    case MS_DISAPPEAR: fade(); return false;
    case MS_DEAD: return true;
    default: AttackPhases::guardPhase(u"Lightning::updateAttack()"); return false;
    }
}

void Lightning::waitToStrike()
{
    if (AttackPhases::countPastDelay(counter, delay)) {
        motionFlags = MS_MOVE;
        counter = 0;
        noHit = false;
        if (animation != nullptr) {
            animation->setAlpha(ACTIVE_ALPHA);
        }
    }
}

void Lightning::turn()
{
    // Facing decides the direction of the turn; wrapping keeps the angle from growing without end.
    boltAngle = wrapDegrees(boltAngle + (facingRight ? 1 : -1));
}

void Lightning::strike()
{
    counter += 1;
    turn();
    AttackPhases::hitOnBeat(*this, counter, hitPeriod);
    // The sign turns in the same update that opens the hit, so the first hit already pushes
    // against the knock-back the maker set: 5 becomes -5, then 5 again.
    if (!noHit) {
        knockbackX = -knockbackX;
        knockbackY = -knockbackY;
    }
    // Comes after the beat, so a beat on the last update is shut again: with lifeFrames 30 and
    // hitPeriod 10, hits fall on 10 and 20 only.
    if (counter >= lifeFrames) {
        motionFlags = MS_DISAPPEAR;
        counter = 0;
        noHit = true;
    }
}

void Lightning::fade()
{
    counter += 1;
    // From an alpha of 100, the first step leaves 30 and the second uses up the rest; the
    // remaining updates pass unseen.
    AttackPhases::shiftAlpha(animation, -FADE_STEP);
    turn();
    if (counter >= fadeFrames) {
        // The object reports its end on the next update, when the switch meets this phase.
        motionFlags = MS_DEAD;
        counter = 0;
    }
}

bool Lightning::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (heldByJewel || (motionFlags != MS_MOVE && motionFlags != MS_DISAPPEAR) || animation == nullptr) {
        return false;
    }
    if (animation->getAlpha() == 0) {
        return true;
    }
    DrawRequest request = spriteRequest();
    // The facing shows in the direction of the turn, so the picture is not mirrored.
    request.flipX = false;
    request.angle = boltAngle;
    request.scaleX = boltScale;
    request.scaleY = boltScale;
    request.mode = DRAW_ADD;
    request.atOnce = false;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj::attack::irene
