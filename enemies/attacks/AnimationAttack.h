#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj::attack {

// An animated projectile: hidden for appearDelay updates, then it plays its
// sheet once (or forever when looping) while it travels from its base point
// at a fixed velocity, able to hit only on every hitInterval-th update.
class AnimationAttack : public AttackObject {
public:
    AnimationAttack(int32_t kind, int32_t animationPeriod, int32_t appearDelay, int32_t hitInterval);

    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    bool looping = false;
    // Updates since construction (the base's tickCounter times the frames).
    int32_t counter = 0;
    int32_t appearDelay;
    int32_t hitInterval;
    int32_t baseX = 0;
    int32_t baseY = 0;
    float velocityX = 0.0F;
    float velocityY = 0.0F;
    float travelX = 0.0F;
    float travelY = 0.0F;

protected:
    bool showsLastFrame() const;

private:
    void appear();
    void travel();
};

}  // namespace morva::action::obj::attack
