#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj::attack {

// The slime bullet: thrown in an arc, it vanishes when it lands or hits.
class TouchObject : public AttackObject {
public:
    static constexpr int32_t FLIGHT_LIMIT = 999;
    static constexpr int32_t VANISH_ALPHA_STEP = 70;

    TouchObject();

    void onCollide() override { startVanishing(); }
    void onLanded() override { startVanishing(); }
    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool onLeaveMap() override { return true; }
    bool updateAttack() override;

    // Prepares a new bullet for its flight, over the picture of the record.
    void launch(bool right, float speed, float launchSpeedY, Animation* picture);

    float launchVx = 0.0F;
    float launchVy = 0.0F;
    int32_t stateCounter = 0;
    int32_t launchDelay = 0;
    int32_t flightFrames = 0;
    int32_t vanishFrames = 0;

private:
    void startVanishing();
};

}  // namespace morva::action::obj::attack
