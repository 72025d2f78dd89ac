#pragma once
#include "enemies/bosses/BerfermFight.h"

namespace morva::action::obj {

// Berferm's dark copy in stage 6 (EnemyId 55), an ordinary enemy: Berferm's
// fight with a longer idle wait under the shadows' rules.
class ShadowBerferm : public BerfermFight<ShadowEnemy> {
public:
    explicit ShadowBerferm(int32_t level);
};

}  // namespace morva::action::obj
