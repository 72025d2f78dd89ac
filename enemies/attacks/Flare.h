#pragma once
#include "enemies/attacks/Plazma.h"

#include <memory>

namespace morva::action::obj::attack::irene {

// A glowing shot: waits for its delay, is launched at its velocity and
// flies under gravity through floors, stepping its sheet a frame an update
// until four frames before its end, then fades in five updates.
class Flare : public Plazma {
public:
    static constexpr int32_t GRAVITY = 4;
    static constexpr float OWN_GRAVITY_FACTOR = 0.005F;
    // The flight stops this many frames before the sheet's end.
    static constexpr int32_t FRAMES_KEPT = 4;
    static constexpr int32_t FADE_FRAMES = 4;
    static constexpr int32_t FADE_STEP = 70;
    static constexpr float DRAW_SCALE = 3.0F;

    explicit Flare(bool persistsAfterHit);

    // Waiting again, with its own view of the picture (from its first frame)
    // and the velocity of its launch.
    void setup(Animation* picture, int32_t launchVx, int32_t launchVy);
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    int32_t counter = 0;
    int32_t delay = 0;
    int32_t launchVx = 0;
    int32_t launchVy = 0;
    int32_t flightFrames = 0;
    int32_t fadeFrames = FADE_FRAMES;
    std::unique_ptr<Animation> flareRecord;

private:
    void waitToLaunch();
    void fly();
    void fade();
};

}  // namespace morva::action::obj::attack::irene
