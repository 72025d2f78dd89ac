#pragma once
#include "records/config/DifficultyLevel.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace morva::action::obj::enemy {

// One value per difficulty level, in the order of the level codes. A level
// outside the five has no entry: its set-up runs none and the fields keep
// what the constructors gave them.
template <typename T>
struct LevelTable {
    std::array<T, 5> values{};

    constexpr const T* find(int32_t level) const
    {
        return isDifficultyLevel(level) ? &values[static_cast<std::size_t>(level - LEVEL_ONE_HIT)] : nullptr;
    }
};

}  // namespace morva::action::obj::enemy
