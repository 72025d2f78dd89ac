#pragma once
#include "enemies/attacks/Plazma.h"

namespace morva::action::obj::attack::irene {

// A bolt that stands where it is made, turning a degree an update: hidden
// for its delay, then active for lifeFrames updates, hitting on every
// hitPeriod-th with the knock-back turning round at each, then it fades in
// four updates. Hits never use it up.
class Lightning : public Plazma {
public:
    static constexpr int32_t ACTIVE_ALPHA = 100;
    static constexpr int32_t FADE_FRAMES = 4;
    static constexpr int32_t FADE_STEP = 70;
    static constexpr int32_t HALF_SIZE = 100;

    Lightning(int32_t kind, int32_t delay, int32_t hitPeriod, int32_t lifeFrames, float scale);

    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    int32_t counter = 0;
    int32_t delay;
    int32_t hitPeriod;
    int32_t lifeFrames;
    int32_t fadeFrames = FADE_FRAMES;
    float boltScale;
    int32_t boltAngle = 0;

private:
    void waitToStrike();
    void strike();
    void fade();
    void turn();
};

}  // namespace morva::action::obj::attack::irene
