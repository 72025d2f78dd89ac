#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj::attack::arfild {

// A spinning frost blade: after its delay it flies straight from its start
// point at its angle and speed, turning 10 degrees an update the way it
// flies, and hits on every hitInterval-th update until it leaves the room.
// Hits never use it up.
class FriesCutter : public AttackObject {
public:
    static constexpr int32_t TURN = 10;

    FriesCutter(int32_t kind, int32_t delay, int32_t angle, float speed, int32_t hitInterval);

    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;

    int32_t counter = 0;
    // Where the flight starts; the maker sets it with the position.
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t delay;
    int32_t hitInterval;
    // Its own flight, pixels an update: the position follows from the start
    // point and the updates flown, so the world never moves it by vx.
    float velocityX;
    float velocityY;

private:
    void fly();
};

}  // namespace morva::action::obj::attack::arfild
