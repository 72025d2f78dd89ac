#pragma once
#include <cstdint>

namespace morva::action::stage {

// The values of a room's collision grid: what a cell does to the bodies that
// meet it.
enum AsibaCode : int32_t {
    ASIBA_OUTSIDE = -1,  // read outside the grid; never stored
    ASIBA_EMPTY = 0,
    ASIBA_FOOTHOLD = 1,  // carries from above; feet already inside fall through
    ASIBA_SOLID = 2,
    ASIBA_SLOPE_UP = 3,            // floor rising to the right over one tile
    ASIBA_SLOPE_DOWN = 4,          // floor falling to the right over one tile
    ASIBA_SLOPE_UP_LOWER = 5,      // floor rising over two tiles, lower half
    ASIBA_SLOPE_UP_UPPER = 6,      // floor rising over two tiles, upper half
    ASIBA_SLOPE_DOWN_UPPER = 7,    // floor falling over two tiles, upper half
    ASIBA_SLOPE_DOWN_LOWER = 8,    // floor falling over two tiles, lower half
    ASIBA_CEILING_DOWN = 9,        // underside falling to the right over one tile
    ASIBA_CEILING_UP = 10,         // underside rising to the right over one tile
    ASIBA_CEILING_DOWN_UPPER = 11,
    ASIBA_CEILING_DOWN_LOWER = 12,
    ASIBA_CEILING_UP_LOWER = 13,
    ASIBA_CEILING_UP_UPPER = 14,
    ASIBA_WATER = 15,  // no collision; bodies in it move at half rate
};

constexpr bool isFloorSlope(int32_t code)
{
    return code >= ASIBA_SLOPE_UP && code <= ASIBA_SLOPE_DOWN_LOWER;
}

constexpr bool isCeilingSlope(int32_t code)
{
    return code >= ASIBA_CEILING_DOWN && code <= ASIBA_CEILING_UP_UPPER;
}

// Floor or ceiling slope: the cells whose surface is not the tile's edge.
constexpr bool isSlope(int32_t code)
{
    return code >= ASIBA_SLOPE_UP && code <= ASIBA_CEILING_UP_UPPER;
}

}  // namespace morva::action::stage
