#pragma once
#include "enemies/attacks/AnimationAttack.h"

namespace morva::action::obj::attack {

// The thunder wave: an animated projectile that, once its sheet has shown its
// last frame, bursts: it swells and fades, hitting on every update, until it
// is gone. Its hit box keeps its size while the picture grows.
class Raikouha : public AnimationAttack {
public:
    static constexpr float GROWTH_STEP = 0.2F;
    static constexpr int32_t FADE_STEP = 25;
    static constexpr int32_t BURST_KNOCKBACK_X = 10;
    static constexpr int32_t BURST_KNOCKBACK_Y = -2;
    static constexpr int32_t BURST_STUN = 10;

    Raikouha(int32_t kind, int32_t animationPeriod, int32_t appearDelay, int32_t hitInterval);

    bool updateAttack() override;

    bool burst = false;
    // The picture's scale during the burst; the makers start it at 1.0.
    float growth = 1.0F;

private:
    void startBurst();
    bool swellAndFade();
};

}  // namespace morva::action::obj::attack
