#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj {

// A fire ball: waits its delay unseen and harmless, then flies in a
// straight line from its start point at its angle and speed until it hits
// (which uses it up) or leaves the room.
class HellFire : public AttackObject {
public:
    // angleDegrees: 0 right, 90 down, 180 left; any whole number.
    HellFire(int32_t delayFrames, int32_t angleDegrees, float speed);

    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    int32_t flightCounter = 0;
    int32_t angleDeg;
    int32_t delayFrames;
    // Where the flight is measured from; the maker sets it with the position.
    int32_t startX = 0;
    int32_t startY = 0;
    float velocityX;
    float velocityY;

private:
    void waitToFly();
    void fly();
};

}  // namespace morva::action::obj
