#pragma once
#include "enemies/ordinary/KillerBee.h"

namespace morva::action::obj::enemy {

// A killer bee that chases the player from farther away, stings on every
// update of its attack and shoots one aimed needle.
class KillerBeeRed : public KillerBee {
public:
    static constexpr float CHASE_SPEED = 4.0F;

    explicit KillerBeeRed(int32_t level);

    void approach(int32_t targetX, int32_t targetY) override;
    bool attack(int32_t targetX, int32_t targetY) override;

    int32_t chaseRangeX = 300;
    int32_t chaseRangeY = 300;
    // Set per level and read by nothing: the chase keeps one speed.
    float levelSpeed = 0.0F;

protected:
    void applyLevelRow(int32_t level) override;
    bool inChaseRange(int32_t targetX, int32_t targetY) const;
    void chase(int32_t targetX, int32_t targetY);
};

}  // namespace morva::action::obj::enemy
