#pragma once
#include "enemies/ordinary/Wolf.h"

namespace morva::action::obj::enemy {

// The wolf with darker pictures and a claw of the dark attribute.
class WolfDark : public Wolf {
public:
    explicit WolfDark(int32_t level);

    const char16_t* getClawImage() override;
};

}  // namespace morva::action::obj::enemy
