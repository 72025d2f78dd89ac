#pragma once
#include "action/obj/ActionObject.h"
#include "action/obj/DrawMode.h"

#include <memory>

namespace kolt::sound {
class ISound;
}

namespace morva::action::obj {

class AttackEffect;

// The base of everything that deals hits: melee slashes, projectiles, waves
// and spells. It moves under its own speed and gravity, is resolved against
// characters and other attacks by the world, shows a spark where it lands a
// hit, and ends when its own step says so or when it leaves the room.
// A concrete attack overrides updateAttack (and onLanded / onLeaveMap where
// it behaves differently).
class AttackObject : public ActionObject {
public:
    explicit AttackObject(int32_t kind);
    ~AttackObject() override;

    bool update() override;
    void setTexture(IPicture* picture) override;
    void setAnimation(Animation* state) override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    virtual bool onLeaveMap() { return true; }
    // Whether this attack cancels the other where they overlap.
    virtual bool canCancel(const AttackObject& other);
    virtual void setSparkAnimation(Animation* state);
    virtual void setSparkTexture(IPicture* picture) { sparkTexture = picture; }
    // Shows a spark between the attack and the target it hit.
    virtual void onHit(int32_t targetX, int32_t targetY);
    virtual std::unique_ptr<AttackEffect> createHitSpark();
    virtual void onLanded() {}
    virtual bool isOutOfMap();
    // The class's own step; true when it is finished.
    virtual bool updateAttack() { return false; }

    // Whether attribute a cancels attribute b (overlap aside).
    static bool attributeCancels(int32_t a, int32_t b);

    bool persistent = false;
    bool disabled = false;
    // Held in place by a jewel that carries it: no update and no drawing
    // until the jewel arrives and lets it go.
    bool heldByJewel = false;
    bool noCancel = false;
    int32_t power = 0;
    int32_t knockbackX = 5;
    int32_t knockbackY = 10;
    int32_t stunFrames = -1;
    int32_t attribute = 0;
    int32_t drawMode = DRAW_ALPHA_POINT;
    int32_t sparkDrawMode = DRAW_ADD;
    IPicture* sparkTexture = nullptr;
    Animation* attackState = nullptr;
    kolt::sound::ISound* sound = nullptr;
    // The makers set it equal to the hit box; nothing in the world reads it.
    HitRect secondRect;
};

}  // namespace morva::action::obj
