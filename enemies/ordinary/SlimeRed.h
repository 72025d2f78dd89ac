#pragma once
#include "enemies/ordinary/Slime1.h"

namespace morva::action::obj::enemy {

// Slime1's leap, twice as fast, striking on every other update of it.
class SlimeRed : public Slime1 {
public:
    static constexpr int32_t COUNTER_WRAP = 100000;

    explicit SlimeRed(int32_t level);

    void onLeapUpdate() override;
};

}  // namespace morva::action::obj::enemy
