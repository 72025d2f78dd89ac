#pragma once
#include <cstdint>

namespace morva::action::obj::enemy {

// A point of a boss's room in map pixels: where a boss shows itself, or
// where the curves of its shots start, bend and end.
struct ArenaPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const ArenaPoint&) const = default;
};

}  // namespace morva::action::obj::enemy
