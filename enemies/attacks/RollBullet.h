#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj {

// A spinning blade that flies straight at the point it was aimed at and ends
// in a wall. Its speed components are added truncated, so a component below
// one pixel never moves it.
class RollBullet : public AttackObject {
public:
    static constexpr int32_t SPIN_STEP = 36;

    // Hits on every (hitInterval + 1)-th update and stays after a hit; a
    // negative interval hits every update and is used up by its first hit.
    explicit RollBullet(int32_t hitInterval);

    // From the position already set, toward the target; spinning the way
    // the blade faces.
    void aim(int32_t targetX, int32_t targetY, float speed);
    bool updateAttack() override;
    bool draw(kolt::dxt::DirectGraphics* dxg) override;

    bool spinRight = false;
    int32_t spinAngle = 0;
    int32_t spinStep = 0;
    int32_t hitInterval;
    int32_t hitCounter = 0;
    float bulletVx = 0.0F;
    float bulletVy = 0.0F;

private:
    void countHit();
    void spin();
};

}  // namespace morva::action::obj
