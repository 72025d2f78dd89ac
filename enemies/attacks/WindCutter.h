#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj::attack::arfild {

// A wind blade that waits 60 updates unseen, then spirals out from its
// centre: its distance grows with the square root of the angle it has
// turned, the spiral turned as a whole by its rotation angle. It hits
// whenever the turned angle is a multiple of its hit interval, and leaves
// with the room. Hits never use it up.
class WindCutter : public AttackObject {
public:
    static constexpr int32_t WAIT_FRAMES = 60;
    static constexpr int32_t TURN = 10;
    static constexpr double SPIRAL_RADIUS = 100.0;

    WindCutter(int32_t spin, int32_t rotationAngle, int32_t hitInterval);

    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    // The angle turned so far, in degrees.
    int32_t counter = 0;
    int32_t rotationAngle;
    int32_t delay = WAIT_FRAMES;
    int32_t hitInterval;
    int32_t spin;
    int32_t centreX = 0;
    int32_t centreY = 0;

private:
    void spiral();
};

}  // namespace morva::action::obj::attack::arfild
