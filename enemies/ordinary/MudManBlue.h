#pragma once
#include "enemies/ordinary/MudMan.h"

namespace morva::action::obj::enemy {

// The mud man in blue; it always leaves a Cherry.
class MudManBlue : public MudMan {
public:
    explicit MudManBlue(int32_t level);
};

}  // namespace morva::action::obj::enemy
