#pragma once
#include "enemies/ordinary/Centipede.h"

namespace morva::action::obj::enemy {

// Winds up, makes six small bites and finishes with one strong bite.
class CentipedeBlue : public Centipede {
public:
    static constexpr int32_t FIRST_BITE = 15;
    static constexpr int32_t LAST_SMALL_BITE = 25;
    static constexpr int32_t STRONG_BITE = 27;

    explicit CentipedeBlue(int32_t level);

    bool attack(int32_t targetX, int32_t targetY) override;
};

}  // namespace morva::action::obj::enemy
