#pragma once
#include "action/obj/AttackObject.h"
#include "action/obj/CharaObject.h"

#include <memory>

namespace morva::action::obj::attack::blood {

// An unseen fire ball that steps towards a character on every
// stepInterval-th update, leaving a puff every tenth, and explodes when it
// touches something or its life runs out; then the explosion plays once
// and it is gone. Hits never use it up, but it hits nothing once exploding.
class FlareBurst : public AttackObject {
public:
    static constexpr int32_t TRAIL_INTERVAL = 10;
    static constexpr int32_t TRAIL_OFFSET = 10;
    static constexpr float EXPLOSION_SCALE = 2.0F;
    static constexpr int32_t EXPLOSION_PERIOD = 10;

    FlareBurst(CharaObject* target, float speed, int32_t stepInterval, int32_t lifeFrames);

    // The picture of its trail of puffs, and of its explosion: its own
    // picture, unseen (alpha 0) while it flies.
    void setPictures(Animation* trail, Animation* explosion);
    void onCollide() override { explode(); }
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    int32_t counter = 0;
    int32_t delayFrames = 0;
    // Reads null once the character has left the world: then the ball
    // stays where it is until its life runs out.
    ObjectHandle<CharaObject> target;
    float speed;
    int32_t stepInterval;
    int32_t lifeFrames;
    std::unique_ptr<Animation> trailAnimation;

private:
    void fly();
    void stepTowards(const CharaObject& chased);
    void leavePuff();
    void explode();
};

}  // namespace morva::action::obj::attack::blood
