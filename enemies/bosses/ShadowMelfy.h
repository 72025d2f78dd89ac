#pragma once
#include "enemies/bosses/MelfyFight.h"

namespace morva::action::obj {

// Melfy's dark copy in stage 6 (enemy number 51): she opens in the air,
// jumping right from where she was spawned.
class ShadowMelfy : public MelfyFight<ShadowBaseHarton> {
public:
    explicit ShadowMelfy(int32_t level);

    void onHartonStart() override { startJump(); }
};

}  // namespace morva::action::obj
