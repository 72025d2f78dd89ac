#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj::attack {

// A killer bee's needle: flies straight in its own direction, turned to it,
// until it meets a wall or leaves the room.
class Needle : public AttackObject {
public:
    static constexpr float SPEED = 7.0F;

    Needle();

    bool draw(kolt::dxt::DirectGraphics* dxg) override;
    bool updateAttack() override;
    bool onLeaveMap() override { return true; }
    void onCollide() override {}
    void onLanded() override {}

    // Aims the needle in whole degrees (0 right, 90 down).
    void aimDegrees(int32_t degrees);
    // Aims it along an angle in radians; the picture turns by the whole
    // degrees of it.
    void aimRadians(float radians);

    int32_t angleDeg = 0;
    float needleVx = 0.0F;
    float needleVy = 0.0F;
};

}  // namespace morva::action::obj::attack
