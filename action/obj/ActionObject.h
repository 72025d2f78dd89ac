#pragma once
#include "action/obj/Animation.h"
#include "action/obj/DrawRequest.h"
#include "action/obj/HitRect.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectHandle.h"
#include "action/obj/ObjectKind.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kolt::dxt {
class DirectGraphics;
}

namespace morva::action::obj {

class IObjectWorld;

// Everything that lives in an action stage: a kind, the motion-state word, a
// world position with speeds and gravity, a screen position, the current
// picture with its animation timing, and hit rectangles. The world steps it
// once per frame through tick, tests hits with checkHit and draws it.
//
// The fields are open: the world, the object's maker and its subclasses all
// set them, as the objects' own steps describe.
class ActionObject {
public:
    explicit ActionObject(int32_t kind);
    virtual ~ActionObject();
    ActionObject(const ActionObject&) = delete;
    ActionObject& operator=(const ActionObject&) = delete;

    // One step of the object; true when it is finished and the world deletes it.
    virtual bool update() = 0;
    virtual void onAnimationEnd() {}
    virtual bool checkHit(const ActionObject& other);
    // Shows a picture through an Animation of this object's own.
    virtual void setTexture(IPicture* picture);
    // Shows an Animation that another owner keeps.
    virtual void setAnimation(Animation* state);
    virtual void onCollide() {}
    virtual void reset() {}
    virtual bool draw(kolt::dxt::DirectGraphics* dxg);

    // The per-frame driver: runs update every updateInterval ticks and steps
    // the animation. What update returned, false on ticks it does not run.
    bool tick();
    // Whether the next tick runs update (not so on every tick in water).
    bool updatesNextTick() const { return intervalCounter + 1 >= updateInterval; }
    void applyGravity();
    void rotate(int32_t degrees);
    void setHitRect(int32_t offsetX, int32_t offsetY, int32_t left, int32_t right, int32_t top, int32_t bottom);
    void holdLastFrame();
    // The hit rectangle as this object's facing places it.
    HitRect facedRect(const HitRect& rect) const { return rect.facing(facingRight); }

    bool has(int32_t flags) const { return (motionFlags & flags) != 0; }
    void setFlags(int32_t flags) { motionFlags |= flags; }
    void clearFlags(int32_t flags) { motionFlags &= ~flags; }
    IPicture* currentPicture() const { return animation != nullptr ? animation->getPicture() : nullptr; }

    // Handles to this object read null from now on: the world calls it when
    // the object leaves its list, and the destructor does.
    void retire();
    // The world lists a retired object again (a boss placed again after a
    // restart): it gets a fresh life, so handles taken from now on read it
    // while those taken before it left still read null.
    void relist();
    template <typename T>
    friend class ObjectHandle;

    int32_t kind;
    int32_t motionFlags = 0;
    IObjectWorld* owner = nullptr;
    bool ownsAnimation = false;
    bool facingRight = false;
    bool gravitySuspended = false;
    bool frozen = false;
    bool noHit = false;
    bool landsOnGround = true;
    bool animating = true;
    bool advanceFrames = true;
    int32_t tickCounter = 0;
    int32_t period = 5;
    int32_t showX = 0;
    int32_t showY = 0;
    int32_t gravity = 0;
    int32_t x = 0;
    int32_t y = 0;
    float vx = 0.0F;
    float vy = 0.0F;
    float driftX = 0.0F;
    float vyAccum = 0.0F;
    float gravityFactor = 0.0F;
    int32_t centreX = 0;
    int32_t centreY = 0;
    int32_t updateInterval = 0;
    int32_t intervalCounter = 0;
    float scale = 1.0F;
    int32_t angle = 0;
    Animation* animation = nullptr;
    std::vector<HitRect> hitRects;

protected:
    void setCentreFrom(const Animation* state);
    // The plain sprite of the current cell at the screen position.
    DrawRequest spriteRequest() const;

    std::unique_ptr<Animation> ownAnimation_;

private:
    std::shared_ptr<ActionObject*> life_;
};

template <typename T>
ObjectHandle<T>::ObjectHandle(T* object)
{
    if (object != nullptr) {
        life_ = static_cast<const ActionObject*>(object)->life_;
    }
}

// Whole degrees wrapped into 0..359, however far outside they lie.
constexpr int32_t wrapDegrees(int32_t degrees)
{
    return ((degrees % 360) + 360) % 360;
}

// Moves add the speed truncated toward zero.
inline int32_t whole(float speed)
{
    return static_cast<int32_t>(speed);
}

}  // namespace morva::action::obj
