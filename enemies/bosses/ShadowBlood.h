#pragma once
#include "enemies/bosses/BloodFight.h"

namespace morva::action::obj {

// Blood's dark copy in stage 6 (EnemyId 54), an ordinary enemy: Blood's
// fight with longer waits under the shadows' rules.
class ShadowBlood : public BloodFight<ShadowEnemy> {
public:
    explicit ShadowBlood(int32_t level);
};

}  // namespace morva::action::obj
