/*
 * Runs a character's liberation: the pose, the shock wave, the aura and a spell of shortened
 * attack values. startLiberation sets the flags and counters, preUpdate advances aura, wave and
 * timer, and onAnimationEnd turns the pose flag into the liberated one. The end of the wave starts
 * the aura; the timer or die leads to endLiberation. Drawing uses the scales and alphas that the
 * update left.
 */
#include "player/characters/Liberator.h"

#include "action/obj/EvilSpiritReceiver.h"
#include "action/obj/ObjectKind.h"
#include "action/obj/ObjectDraw.h"
#include "action/obj/ObjectManager.h"

#include <algorithm>
#include <cmath>

namespace morva::action::obj {

Liberator::Liberator() : CharaObject(KIND_PLAYER) {}

Liberator::~Liberator() = default;

ObjectManager* Liberator::world() const
{
    return dynamic_cast<ObjectManager*>(owner);
}

// --- liberation ---------------------------------------------------------------

void Liberator::startLiberation()
{
    // The wave stays where the character stood at the start, so the place is copied; the aura
    // centre follows showX and showY instead.
    shockWaveX = showX;
    shockWaveY = showY;
    auraCentreScale = 0.0F;
    auraAlpha = 0;
    auraAngle = 0;
    // A counter of 0 runs and a negative one is idle: the wave counts from now, while the aura
    // waits for updateShockWave to start it.
    shockCounter = 0;
    auraCounter = -1;
    motionFlags = MS_STAND | MS_LIBERATION_START;
    if (liberatePoseAnimation != nullptr) {
        liberatePoseAnimation->setFrame(0);
        // The pose is shown from this update on with a fresh tick count:
        // left to the chooser at the end of the update, the end of the
        // picture shown before could end the pose before it began, and the
        // pose would not last the updates the shock wave waits for.
        setAnimation(liberatePoseAnimation.get());
        period = liberatePosePeriod;
        tickCounter = 0;
        animating = true;
        advanceFrames = true;
    }
    liberationTimer = liberationDuration;
    // Both values are saved before they are cut, since endLiberation puts them back. A length of 9
    // becomes 4, a period of 3 becomes 2, and a period of 0 stays 0.
    savedAttackFrames = attackLength;
    attackLength >>= 1;
    savedAttackPeriod = attackPeriod;
    attackPeriod = std::max(attackPeriod - 1, 0);
    onLiberationStart();
}

void Liberator::endLiberation()
{
    shockWaveX = NO_SHOCK_WAVE;
    shockWaveY = NO_SHOCK_WAVE;
    auraCentreScale = 0.0F;
    shockWaveScale = 0.0F;
    auraCounter = -1;
    liberationTimer = 0;
    clearFlags(MS_LIBERATION);
    attackLength = savedAttackFrames;
    attackPeriod = savedAttackPeriod;
    onLiberationEnd();
}

// --- the update ------------------------------------------------------------------

void Liberator::preUpdate()
{
    // The subclass's answer is kept for the callers that read it; the
    // character step itself does not.
    (void)onLiberatorUpdate();
    // The aura steps before the wave, so when the wave ends and sets auraCounter to 0, the first
    // count of the aura falls in the next update.
    updateAura();
    auraAngle = auraAngle + 1 >= 360 ? 0 : auraAngle + 1;
    updateShockWave();
    // The timer was set at the start of the pose, so the pose uses up part of the duration. A
    // timer at 0 is idle, which keeps endLiberation from running again.
    if (liberationTimer > 0) {
        liberationTimer -= 1;
        if (liberationTimer == 0) {
            endLiberation();
        }
    }
}

void Liberator::updateAura()
{
    if (auraCounter < 0) {
        return;
    }
    auraCounter += 1;
    // Odd counts stop here, so the picture and the alpha move on every second update: count 1 does
    // nothing, count 2 steps both.
    if (auraCounter % 2 != 0) {
        return;
    }
    if (liberationAuraAnimation != nullptr) {
        // A picture that reports no frames counts as one frame, which keeps the index at 0.
        const int32_t frames = std::max(liberationAuraAnimation->getFrameCount(), 1);
        const int32_t next = liberationAuraAnimation->getFrame() + 1;
        liberationAuraAnimation->setFrame(next >= frames ? 0 : next);
    }
    if (auraAlpha < AURA_ALPHA_MAX) {
        auraAlpha = std::min(auraAlpha + 2, AURA_ALPHA_MAX);
    }
}

void Liberator::updateShockWave()
{
    if (shockCounter < 0) {
        return;
    }
    auraCentreScale = std::min(auraCentreScale + 0.03F, 1.0F);
    shockCounter += 1;
    // The wave waits for the pose: with 4 frames of 5 updates it begins at count 20, where n is 1.
    const int32_t poseLength = liberatePoseFrames * liberatePosePeriod;
    if (shockCounter >= poseLength) {
        // Starting n at 1 keeps the logarithm at 0 or more. The wave grows fast, then slower: n =
        // 1 gives scale 0, n = 10 gives scale 5 and alpha 255, n = 20 gives about 6.5 and alpha
        // 150.
        const int32_t n = shockCounter - poseLength + 1;
        const float r = std::log(static_cast<float>(n)) / std::log(10.0F);
        if (shockWaveAnimation != nullptr) {
            // The record keeps the alpha in 0..255: opaque until r passes 1.
            shockWaveAnimation->setAlpha(255 + static_cast<int32_t>((1.0F - r) * 350.0F));
        }
        shockWaveScale = r * 5.0F;
    }
    // Reached at n = 40, where the scale is about 8.01. Clearing the scale in the same update
    // means that size is not drawn.
    if (shockWaveScale >= 8.0F) {
        shockCounter = -1;
        shockWaveScale = 0.0F;
        auraCounter = 0;
    }
}

// --- reactions ---------------------------------------------------------------------

void Liberator::onAnimationEnd()
{
    // The end of the pose is what makes the character liberated; the assignment drops any other
    // motion flag.
    if (!has(MS_ATTACK) && has(MS_LIBERATION_START)) {
        motionFlags = MS_STAND | MS_LIBERATION;
    }
    // Then as every character: an attack pose holds its last frame, a dash
    // attack ends, a skill pose holds.
    CharaObject::onAnimationEnd();
}

// Claims the choice of animation only for a standing character in the liberation pose; false
// leaves it to the caller.
bool Liberator::selectAnimation(int32_t& flags)
{
    if ((flags & MS_STAND) == 0 || (flags & MS_LIBERATION_START) == 0) {
        return false;
    }
    setAnimation(liberatePoseAnimation.get());
    period = liberatePosePeriod;
    return true;
}

bool Liberator::checkHit(const ActionObject& other)
{
    // No hit test succeeds during the pose; afterwards the base test decides.
    if (has(MS_LIBERATION_START)) {
        return false;
    }
    return ActionObject::checkHit(other);
}

bool Liberator::jump()
{
    // A liberated character skips the test of the attack flags, so it can jump where that test
    // would otherwise refuse.
    if (has(MS_LIBERATION) || !has(MS_ATTACK | MS_DASH_ATTACK | MS_SKILL)) {
        return CharaObject::jump();
    }
    return false;
}

void Liberator::die()
{
    // Without liberation this call changes nothing.
    if (!has(MS_LIBERATION)) {
        return;
    }
    endLiberation();
    // The flower gauge follows the receiver's gauge in the same frame.
    if (ObjectManager* w = world(); w != nullptr && w->receiver != nullptr) {
        w->receiver->gauge = 0;
    }
}

void Liberator::onReset()
{
    resetState();
}

// --- drawing -------------------------------------------------------------------------

bool Liberator::draw(kolt::dxt::DirectGraphics* dxg)
{
    const bool drawn = CharaObject::draw(dxg);
    // The aura needs a character that was really drawn, while drawLiberation below runs either
    // way.
    if (drawn && has(MS_LIBERATION) && liberationAuraAnimation != nullptr) {
        DrawRequest aura;
        aura.animation = liberationAuraAnimation.get();
        aura.flipX = facingRight;
        aura.mode = DRAW_ADD;
        aura.atOnce = false;
        aura.alpha = auraAlpha;
        aura.x = showX;
        aura.y = showY + 5;
        aura.scaleX = aura.scaleY = 1.2F;
        ObjectDraw::submit(dxg, aura);
        // The same request is sent again as a smaller, brighter and lower layer; picture, flip and
        // mode carry over.
        aura.alpha = std::min(auraAlpha + 50, 255);
        aura.y = showY + 15;
        aura.scaleX = aura.scaleY = 0.6F;
        ObjectDraw::submit(dxg, aura);
    }
    drawLiberation(dxg);
    return drawn;
}

void Liberator::drawLiberation(kolt::dxt::DirectGraphics* dxg)
{
    if (auraCentreScale > 0.0F && auraCentreAnimation != nullptr) {
        DrawRequest centre;
        centre.animation = auraCentreAnimation.get();
        centre.mode = DRAW_ADD;
        centre.atOnce = false;
        centre.alpha = 160;
        centre.x = showX;
        centre.y = showY + 10;
        centre.scaleX = centre.scaleY = auraCentreScale;
        centre.angle = auraAngle;
        ObjectDraw::submit(dxg, centre);
    }
    // The place counts as missing only when both coordinates hold the marker, so one that happens
    // to match it still draws.
    if (shockWaveScale > 0.0F && !(shockWaveX == NO_SHOCK_WAVE && shockWaveY == NO_SHOCK_WAVE) &&
        shockWaveAnimation != nullptr) {
        DrawRequest wave;
        wave.animation = shockWaveAnimation.get();
        wave.mode = DRAW_ADD;
        wave.atOnce = false;
        wave.alpha = shockWaveAnimation->getAlpha();
        wave.x = shockWaveX;
        wave.y = shockWaveY + 20;
        wave.scaleX = shockWaveScale;
        // Half the height flattens the ring: scale 5 is drawn 5 wide and 2.5 high.
        wave.scaleY = shockWaveScale * 0.5F;
        ObjectDraw::submit(dxg, wave);
    }
}

// --- loading ---------------------------------------------------------------------------

void Liberator::registerPicture(const char16_t* path, int32_t cellWidth, int32_t cellHeight, int32_t frames)
{
    if (path == nullptr || owner == nullptr) {
        return;
    }
    // A picture that another object registered keeps its cells.
    if (owner->findTexture(kolt::KString(path)) != nullptr) {
        return;
    }
    loadTexture(kolt::KString(path), cellWidth, cellHeight, frames);
}

std::unique_ptr<Animation> Liberator::remakeAnimation(const char16_t* path)
{
    if (path == nullptr || owner == nullptr) {
        return nullptr;
    }
    // Finds registered pictures only and loads nothing, so a picture must be registered first or
    // the animation stays null.
    IPicture* picture = owner->findTexture(kolt::KString(path));
    return picture != nullptr ? std::make_unique<Animation>(picture) : nullptr;
}

void Liberator::loadAll()
{
    // The liberation pictures are registered before the base class loads its own.
    registerPicture(getLiberationAuraImage(), LIBERATION_AURA_CELL, LIBERATION_AURA_CELL, LIBERATION_AURA_FRAMES);
    registerPicture(getAuraCentreImage());
    registerPicture(getShockWaveImage());
    loadLiberatePoseTexture();
    CharaObject::loadAll();
}

void Liberator::loadAnimations()
{
    liberationAuraAnimation = remakeAnimation(getLiberationAuraImage());
    auraCentreAnimation = remakeAnimation(getAuraCentreImage());
    shockWaveAnimation = remakeAnimation(getShockWaveImage());
    liberatePoseAnimation = remakeAnimation(getLiberatePoseImage());
    CharaObject::loadAnimations();
}

}  // namespace morva::action::obj
