#pragma once
#include "action/obj/Slash.h"

namespace morva::action::obj::attack {

// A one-update bite whose hit spark lands at a random point near the
// target, so that a row of bites looks like a flurry.
class SlashRandom : public Slash {
public:
    static constexpr int32_t SPARK_SPREAD_X = 35;
    static constexpr int32_t SPARK_SPREAD_Y = 65;

    SlashRandom();

    void onHit(int32_t targetX, int32_t targetY) override;
};

}  // namespace morva::action::obj::attack
