/*
 * Runs a launched, glowing shot from its wait through flight and fade to its removal. setup() must
 * come before the updates: it builds the shot's own view of the picture, derives the length of the
 * flight from it and stores the launch velocity. updateAttack() then picks the step from
 * motionFlags, with one counter restarted at each change of phase. The steps here only set the
 * velocity and never move the shot themselves.
 */
#include "enemies/attacks/Flare.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/ObjectDraw.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack::irene {

Flare::Flare(bool persistsAfterHit) : Plazma(KIND_ENEMY_ATTACK)
{
    drawMode = DRAW_ADD;
    persistent = persistsAfterHit;
    attribute = ATTRIBUTE_16;
    gravity = GRAVITY;
    // The world's attack step sets its own factor from the first update on.
    gravityFactor = OWN_GRAVITY_FACTOR;
    gravitySuspended = false;
    noHit = true;
    landsOnGround = false;
    motionFlags = MS_INVINCIBLE;
}

void Flare::setup(Animation* picture, int32_t vx0, int32_t vy0)
{
    motionFlags = MS_INVINCIBLE;
    animating = false;
    counter = 0;
    launchVx = vx0;
    launchVy = vy0;
    flareRecord = std::make_unique<Animation>(picture != nullptr ? picture->getPicture() : nullptr);
    if (picture != nullptr) {
        flareRecord->setAlpha(picture->getAlpha());
        flareRecord->setFlipX(picture->getFlipX());
    }
    // The view starts at frame 0 whatever frame the given picture shows, because the flight length
    // assumes the whole sheet lies ahead.
    flareRecord->setFrame(0);
    setAnimation(flareRecord.get());
    // A sheet of 20 frames gives 16 updates of flight. With four frames or fewer the result is
    // zero or less, and the first flight update already starts the fade.
    flightFrames = flareRecord->getFrameCount() - FRAMES_KEPT;
}

bool Flare::updateAttack()
{
    switch (motionFlags) {
    case MS_INVINCIBLE: waitToLaunch(); return false;
    case MS_MOVE: fly(); return false;
    case MS_DISAPPEAR: fade(); return false;
    case MS_DEAD: return true;
    default: AttackPhases::guardPhase(u"Flare::updateAttack()"); return false;
    }
}

void Flare::waitToLaunch()
{
    if (AttackPhases::countPastDelay(counter, delay)) {
        counter = 0;
        noHit = false;
        motionFlags = MS_MOVE;
        // The launch velocity has been held in launchVx and launchVy until now, so setup() can run
        // well before the shot leaves.
        vx = static_cast<float>(launchVx);
        vy = static_cast<float>(launchVy);
    }
}

void Flare::fly()
{
    counter += 1;
    // setup() turned animating off, so the flight steps the sheet itself, one frame for each
    // update counted.
    AttackPhases::advanceFrame(animation);
    if (counter >= flightFrames) {
        counter = 0;
        motionFlags = MS_DISAPPEAR;
        // From here on the shot is only a picture: it is still drawn while fading but can no
        // longer hit.
        noHit = true;
    }
}

void Flare::fade()
{
    AttackPhases::shiftAlpha(animation, -FADE_STEP);
    // With fadeFrames at 4 the counter passes through 0 to 3 and the fifth update sees 4 and marks
    // the shot dead. updateAttack() reports that on the call after.
    if (counter >= fadeFrames) {
        counter = 0;
        motionFlags = MS_DEAD;
    } else {
        counter += 1;
    }
}

bool Flare::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (heldByJewel || (motionFlags != MS_MOVE && motionFlags != MS_DISAPPEAR) || animation == nullptr) {
        return false;
    }
    // Fully faded, it still answers true but submits nothing.
    if (animation->getAlpha() == 0) {
        return true;
    }
    DrawRequest request = spriteRequest();
    request.angle = 0;
    request.scaleX = DRAW_SCALE;
    request.scaleY = DRAW_SCALE;
    request.mode = DRAW_ADD;
    request.atOnce = false;
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj::attack::irene
