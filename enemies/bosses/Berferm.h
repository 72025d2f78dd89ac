#pragma once
#include "enemies/bosses/BerfermFight.h"

namespace morva::action::obj {

// The boss of stage 5 (BossId 5): Berferm's fight under the story boss's rules.
class Berferm : public BerfermFight<Boss> {
public:
    explicit Berferm(int32_t level);
};

}  // namespace morva::action::obj
