/*
 * Runs a wind column through charging, striking and fading, with motionFlags naming the phase and
 * updateAttack() handing each update to the matching method. phaseCounter is shared by the phases
 * with a different meaning in each, so every change of phase sets it back to zero. Only fade() can
 * report the end. Both pictures keep stepping in all phases, and draw() holds the column back
 * until the charge has counted out.
 */
#include "enemies/attacks/Cyclone.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack::renis {

Cyclone::Cyclone(int32_t fadeStep, bool facingRight, int32_t activeFrames, int32_t hitInterval)
    : AttackObject(KIND_ENEMY_ATTACK), fadeStep(fadeStep), activeFrames(activeFrames), hitInterval(hitInterval)
{
    attribute = ATTRIBUTE_64;
    persistent = true;
    this->facingRight = facingRight;
    // The maker starts it charging as well.
    motionFlags = MS_INVINCIBLE;
}

bool Cyclone::updateAttack()
{
    stepPictures();
    switch (motionFlags) {
    case MS_INVINCIBLE: charge(); return false;
    case MS_MOVE: strike(); return false;
    case MS_DISAPPEAR: return fade();
    default: AttackPhases::guardPhase(u"Cyclone::updateAttack()"); return false;
    }
}

void Cyclone::stepPictures()
{
    frameTicks += 1;
    if (frameTicks % FRAME_TICKS == 0) {
        AttackPhases::advanceFrame(chargeState.get());
        AttackPhases::advanceFrame(cycloneState.get());
    }
}

void Cyclone::charge()
{
    chargeFrames -= 1;
    // With 60 charge frames the sixtieth update reaches 0 and still returns; the next one reaches
    // -1 and begins the fade-in.
    if (chargeFrames >= 0) {
        return;
    }
    // The alpha is taken before the step, so the fade-in starts at 0. A fadeStep of 10 gives 0, 10
    // and so on up to 200, which takes 21 updates. The step must be positive or the strike is
    // never reached.
    const int32_t alpha = phaseCounter;
    if (cycloneState != nullptr) {
        cycloneState->setAlpha(alpha);
    }
    phaseCounter += fadeStep;
    if (alpha >= FULL_ALPHA) {
        motionFlags = MS_MOVE;
        phaseCounter = 0;
    }
}

void Cyclone::strike()
{
    const int32_t active = phaseCounter;
    if (AttackPhases::onBeat(active, hitInterval)) {
        noHit = false;
        // Each hit throws the other way from the one before.
        knockbackX = -knockbackX;
    } else {
        noHit = true;
    }
    phaseCounter = active + 1;
    // Compared with the count before its step, so 30 active frames last 31 updates. The last of
    // them clears any hit the beat has just allowed.
    if (active >= activeFrames) {
        motionFlags = MS_DISAPPEAR;
        noHit = true;
        phaseCounter = 0;
    }
}

bool Cyclone::fade()
{
    // Starts from the full alpha and counts down: a fadeStep of 50 gives 200, 150, 100, 50 and 0,
    // and the fifth update reports the end.
    const int32_t alpha = FULL_ALPHA - phaseCounter;
    for (Animation* picture : {chargeState.get(), cycloneState.get()}) {
        if (picture != nullptr) {
            picture->setAlpha(alpha);
        }
    }
    phaseCounter += fadeStep;
    if (alpha > 0) {
        return false;
    }
    motionFlags = 0;
    phaseCounter = 0;
    return true;
}

void Cyclone::drawPicture(kolt::dxt::DirectGraphics* dxg, const Animation* picture, int32_t atY,
                          float pictureScale) const
{
    if (picture == nullptr) {
        return;
    }
    DrawRequest request;
    request.animation = picture;
    request.alpha = picture->getAlpha();
    request.flipX = facingRight;
    request.x = showX;
    request.y = atY;
    request.scaleX = pictureScale;
    request.scaleY = pictureScale;
    ObjectDraw::submit(dxg, request);
}

bool Cyclone::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (heldByJewel) {
        return false;
    }
    // The charge picture is submitted before the column, which is meant to lie over it.
    drawPicture(dxg, chargeState.get(), showY + chargeOffsetY, 1.0F);
    if (chargeFrames < 0) {
        drawPicture(dxg, cycloneState.get(), showY, COLUMN_SCALE);
    }
    return true;
}

}  // namespace morva::action::obj::attack::renis
