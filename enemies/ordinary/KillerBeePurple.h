#pragma once
#include "enemies/ordinary/KillerBee.h"

namespace morva::action::obj::enemy {

// A killer bee that shoots a ring of needles, more of them at higher
// difficulty.
class KillerBeePurple : public KillerBee {
public:
    explicit KillerBeePurple(int32_t level);

    bool attack(int32_t targetX, int32_t targetY) override;

    int32_t ringStep = 0;

protected:
    void applyLevelRow(int32_t level) override;
    // Needles every ringStep degrees around the bee, the first in the way it
    // faces.
    void ring();
};

}  // namespace morva::action::obj::enemy
