/*
 * Holds the steps that stage objects share: timing, motion, hit tests, the choice of picture and
 * drawing. tick is the entry point for each frame; it calls the subclass's update at the object's
 * own pace and then steps the animation. Motion works on the world position x and y, while drawing
 * uses showX and showY, which are not computed here. Handles share one life cell with the object,
 * and clearing that cell is how they learn that it is gone.
 */
#include "action/obj/ActionObject.h"

#include "action/obj/ObjectDraw.h"

#include <algorithm>

namespace morva::action::obj {

ActionObject::ActionObject(int32_t kind) : kind(kind), life_(std::make_shared<ActionObject*>(this)) {}

ActionObject::~ActionObject()
{
    retire();
}

// The cell is shared with the handles, so this one write blanks them all. A second call, such as
// the destructor's, only writes null again.
void ActionObject::retire()
{
    *life_ = nullptr;
}

void ActionObject::relist()
{
    if (*life_ == nullptr) {
        life_ = std::make_shared<ActionObject*>(this);
    }
}

bool ActionObject::tick()
{
    // An interval of 0 or 1 runs update on every tick, and 2 on every second one.
    intervalCounter += 1;
    if (intervalCounter < updateInterval) {
        return false;
    }
    tickCounter += 1;
    intervalCounter = 0;
    // The result is kept until the end because the animation still takes its step, even on the
    // update that finishes the object.
    const bool finished = update();

    if (animation != nullptr && animating && animation->getFrameCount() > 1) {
        // tickCounter counts updates, not ticks, so a period of 5 with an interval of 2 shows each
        // frame for 10 ticks.
        if (advanceFrames && tickCounter >= period) {
            const bool wrapped = animation->advance(1);
            tickCounter = 0;
            if (wrapped) {
                onAnimationEnd();
            }
        }
    } else if (tickCounter >= 10000) {
        tickCounter = 0;
    }
    return finished;
}

// The test is not symmetric: MS_DEAD matters only on this object, and an item can still touch an
// invincible one. Edges that merely meet do not count as a hit. The first overlapping pair ends
// the search, so onCollide runs once on each side.
bool ActionObject::checkHit(const ActionObject& other)
{
    if (noHit || other.noHit || has(MS_INVINCIBLE | MS_DEAD)) {
        return false;
    }
    if (kind != KIND_ITEM && other.has(MS_INVINCIBLE)) {
        return false;
    }
    for (const HitRect& own : hitRects) {
        const HitRect a = facedRect(own);
        for (const HitRect& theirs : other.hitRects) {
            const HitRect b = other.facedRect(theirs);
            if (a.worldLeft(x) < b.worldRight(other.x) && b.worldLeft(other.x) < a.worldRight(x) &&
                a.worldTop(y) < b.worldBottom(other.y) && b.worldTop(other.y) < a.worldBottom(y)) {
                onCollide();
                const_cast<ActionObject&>(other).onCollide();
                return true;
            }
        }
    }
    return false;
}

void ActionObject::setTexture(IPicture* picture)
{
    ownAnimation_ = std::make_unique<Animation>(picture);
    animation = ownAnimation_.get();
    ownsAnimation = true;
    setCentreFrom(animation);
}

void ActionObject::setAnimation(Animation* state)
{
    // The own Animation, if there is one, is kept but no longer shown. The given one must outlive
    // its use here.
    animation = state;
    ownsAnimation = false;
    setCentreFrom(state);
}

void ActionObject::setCentreFrom(const Animation* state)
{
    if (state != nullptr) {
        centreX = state->getCellWidth() / 2;
        centreY = state->getCellHeight() / 2;
    }
}

void ActionObject::applyGravity()
{
    if (!gravitySuspended) {
        const float step = has(MS_DAMAGE) ? 0.035F : 0.1F;
        // With gravity 8 and a factor of 1, a step adds 0.8 to the speed. The first call moves
        // nothing, since 0.8 truncates to 0, and the second reaches 1.6 and moves 1.
        vyAccum += static_cast<float>(gravity) * gravityFactor * step;
    }
    vy = std::clamp(vy + vyAccum, -20.0F, 20.0F);
    y += whole(vy);
    // Cleared even while gravity is suspended, so a push placed in vyAccum acts exactly once.
    vyAccum = 0.0F;
}

void ActionObject::rotate(int32_t degrees)
{
    angle = wrapDegrees(angle + degrees);
}

void ActionObject::setHitRect(int32_t offsetX, int32_t offsetY, int32_t left, int32_t right, int32_t top,
                              int32_t bottom)
{
    hitRects.clear();
    hitRects.push_back(HitRect{offsetX, offsetY, left, right, top, bottom});
}

void ActionObject::holdLastFrame()
{
    animating = false;
    if (animation != nullptr) {
        const int32_t count = animation->getFrameCount();
        // Without a picture the count is -1, so the frame falls back to 0.
        animation->setFrame(count < 1 ? 0 : count - 1);
    }
}

DrawRequest ActionObject::spriteRequest() const
{
    DrawRequest request;
    request.animation = animation;
    request.alpha = animation != nullptr ? animation->getAlpha() : 255;
    request.flipX = facingRight;
    request.x = showX;
    request.y = showY;
    request.angle = angle;
    request.scaleX = scale;
    request.scaleY = scale;
    return request;
}

bool ActionObject::draw(kolt::dxt::DirectGraphics* dxg)
{
    if (currentPicture() == nullptr) {
        return false;
    }
    DrawRequest request = spriteRequest();
    if (has(MS_INVINCIBLE)) {
        request.alpha = 150;
    }
    ObjectDraw::submit(dxg, request);
    return true;
}

}  // namespace morva::action::obj
