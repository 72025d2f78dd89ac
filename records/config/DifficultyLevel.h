#pragma once
#include <cstdint>

namespace morva {

// The difficulty levels; every enemy and boss has one parameter set per level.
enum DifficultyLevel : int32_t {
    LEVEL_ONE_HIT = 0x20000,
    LEVEL_EASY = 0x20001,
    LEVEL_NORMAL = 0x20002,
    LEVEL_HARD = 0x20003,
    LEVEL_NIGHTMARE = 0x20004,
};

constexpr bool isDifficultyLevel(int32_t level)
{
    return level >= LEVEL_ONE_HIT && level <= LEVEL_NIGHTMARE;
}

}  // namespace morva
