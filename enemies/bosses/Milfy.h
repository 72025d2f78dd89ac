#pragma once
#include "enemies/bosses/MilfyFight.h"

namespace morva::action::obj {

// The younger twin of stage 2: she opens the fight waiting her six
// updates, then goes round by where she stands.
class Milfy : public MilfyFight<BaseHarton> {
public:
    explicit Milfy(int32_t level);

    void onHartonStart() override { phase = PHASE_WAIT; }
};

}  // namespace morva::action::obj
