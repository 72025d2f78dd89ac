#pragma once
#include "enemies/bosses/BloodFight.h"

namespace morva::action::obj {

// The boss of stage 4 (BossId 4): Blood's fight under the story boss's rules.
class Blood : public BloodFight<Boss> {
public:
    explicit Blood(int32_t level);
};

}  // namespace morva::action::obj
