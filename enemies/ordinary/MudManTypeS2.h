#pragma once
#include "enemies/ordinary/MudMan.h"

namespace morva::action::obj::enemy {

// The great mud man: 1500 hit points at every level, it burrows deeper and
// farther, strikes with its own punch and uppercut, and leaves a Cherry and
// five spirits.
class MudManTypeS2 : public MudMan {
public:
    explicit MudManTypeS2(int32_t level);

    void dropSpirit() override;

protected:
    void punch() override;
    void uppercut() override;
};

}  // namespace morva::action::obj::enemy
