/*
 * Runs a lightning bar through four phases held in motionFlags: updateAttack() steps the counters
 * and calls one handler, and each of the first three handlers moves the flag on when its condition
 * is met. setTextures() has to come before start(), which sets the alpha of the pictures it finds.
 * grow() writes the scale and one of the two extents, which draw() reads to size the bar and place
 * the lights. Only vanish() can report the end.
 */
#include "enemies/attacks/NahertBlitz.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack::arfild {

NahertBlitz::NahertBlitz(int32_t speed, int32_t moveFrames, int32_t hitInterval, float maxScale, bool vertical)
    : AttackObject(KIND_ENEMY_ATTACK), vertical(vertical), speed(speed), moveFrames(moveFrames),
      hitInterval(hitInterval), maxScale(maxScale), scaleStep(maxScale / static_cast<float>(GROWTH_STEPS))
{
    attribute = ATTRIBUTE_128;
    persistent = true;
    motionFlags = MS_INVINCIBLE;
}

void NahertBlitz::setTextures(IPicture* light, IPicture* bar)
{
    lightRecord = std::make_unique<Animation>(light);
    setTexture(bar);
}

void NahertBlitz::start()
{
    motionFlags = MS_INVINCIBLE;
    noHit = true;
    if (lightRecord != nullptr) {
        lightRecord->setAlpha(0);
    }
    scale = 0.0F;
    if (animation != nullptr) {
        animation->setAlpha(255);
    }
    period = BAR_PERIOD;
    animating = false;
    AttackPhases::showLastFrame(animation);
}

bool NahertBlitz::updateAttack()
{
    // Kept apart from counter, which grow() sets back to 0, so the lights' frames advance evenly
    // on every second update.
    blinkCounter += 1;
    if (blinkCounter % 2 == 0) {
        AttackPhases::advanceFrame(lightRecord.get());
    }
    counter += 1;
    switch (motionFlags) {
    case MS_INVINCIBLE: charge(); return false;
    case MS_DASH: grow(); return false;
    case MS_MOVE: sweep(); return false;
    case MS_DISAPPEAR: return vanish();
    default: AttackPhases::guardPhase(u"NahertBlitz::updateAttack()"); return false;
    }
}

void NahertBlitz::charge()
{
    // From alpha 0 in steps of 20 the lights are full on the 13th update, since 12 steps give only
    // 240. Without lights the bar is released at once.
    if (lightRecord != nullptr && AttackPhases::shiftAlpha(lightRecord.get(), CHARGE_STEP) < 255) {
        return;
    }
    noHit = false;
    tickCounter = 0;
    motionFlags = MS_DASH;
    animating = true;
    advanceFrames = true;
}

void NahertBlitz::grow()
{
    scale += scaleStep;
    // Ten float steps may not add up to exactly maxScale, so the scale is compared with <= and
    // then pinned.
    if (maxScale <= scale) {
        motionFlags = MS_MOVE;
        scale = maxScale;
        counter = 0;
    }
    // Half the bar's drawn length puts the lights at its two ends.
    const int32_t cell = animation == nullptr ? 0 : vertical ? animation->getCellHeight() : animation->getCellWidth();
    // Truncated before it is halved: scale 1.5 on a cell of 65 gives 97, then 48.
    const int32_t extent = static_cast<int32_t>(scale * static_cast<float>(cell)) >> 1;
    (vertical ? extentY : extentX) = extent;
    AttackPhases::hitOnBeat(*this, counter, hitInterval);
}

void NahertBlitz::sweep()
{
    if (vertical) {
        x += speed;
    } else {
        y += speed;
    }
    AttackPhases::hitOnBeat(*this, counter, hitInterval);
    // This update is already counted, so a moveFrames of 30 at speed 4 carries the bar 120 pixels.
    // noHit is set after the beat so that the beat cannot have the last word.
    if (counter >= moveFrames) {
        noHit = true;
        motionFlags = MS_DISAPPEAR;
    }
}

bool NahertBlitz::vanish()
{
    AttackPhases::shiftAlpha(animation, -FADE_STEP);
    // The lights alone decide the end, while the bar fades beside them.
    return AttackPhases::shiftAlpha(lightRecord.get(), -FADE_STEP) == 0;
}

void NahertBlitz::drawLight(kolt::dxt::DirectGraphics* dxg, int32_t atX, int32_t atY) const
{
    DrawRequest request;
    request.animation = lightRecord.get();
    request.alpha = lightRecord->getAlpha();
    request.x = atX;
    request.y = atY;
    request.mode = DRAW_ADD;
    request.atOnce = false;
    ObjectDraw::submit(dxg, request);
}

bool NahertBlitz::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (heldByJewel) {
        return false;
    }
    if (lightRecord != nullptr && lightRecord->getAlpha() != 0) {
        // One extent stays 0, so the lights part along a single axis.
        drawLight(dxg, showX - extentX, showY - extentY);
        drawLight(dxg, showX + extentX, showY + extentY);
    }
    if (animation != nullptr && animation->getAlpha() != 0) {
        DrawRequest request = spriteRequest();
        request.flipX = false;
        request.x = vertical ? showX - 1 : showX + 5;
        request.y = vertical ? showY + 1 : showY + 3;
        request.angle = 0;
        request.scaleX = scale;
        request.scaleY = 1.0F;
        request.mode = DRAW_ADD;
        request.atOnce = false;
        ObjectDraw::submit(dxg, request);
    }
    return true;
}

}  // namespace morva::action::obj::attack::arfild
