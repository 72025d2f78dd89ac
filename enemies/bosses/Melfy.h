#pragma once
#include "enemies/bosses/MelfyFight.h"

namespace morva::action::obj {

// The elder twin of stage 2: she opens the fight walking to the right edge.
class Melfy : public MelfyFight<BaseHarton> {
public:
    explicit Melfy(int32_t level);

    void onHartonStart() override { phase = PHASE_WALK; }
};

}  // namespace morva::action::obj
