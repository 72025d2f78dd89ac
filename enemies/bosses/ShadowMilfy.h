#pragma once
#include "enemies/bosses/MilfyFight.h"

namespace morva::action::obj {

// Milfy's dark copy in stage 6 (enemy number 52): she opens walking left.
class ShadowMilfy : public MilfyFight<ShadowBaseHarton> {
public:
    explicit ShadowMilfy(int32_t level);

    void onHartonStart() override { phase = PHASE_WALK; }
};

}  // namespace morva::action::obj
