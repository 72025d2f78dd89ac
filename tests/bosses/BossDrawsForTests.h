#pragma once
#include <cstdint>

namespace morva::test {

// The 32-bit secure draws that make the game's rolls come out as a test
// wants them.

// randomPercent() == percent (0..99).
inline uint32_t percentDraw(int32_t percent)
{
    return static_cast<uint32_t>(((uint64_t{static_cast<uint32_t>(percent)} << 32) + 99) / 100);
}

// The bosses' 1..100 roll == value.
inline uint32_t rollDraw(int32_t value)
{
    return percentDraw(value - 1);
}

// randomInt(min, max) == value (max only for the largest draw).
inline uint32_t randomIntDraw(int32_t min, int32_t max, int32_t value)
{
    const auto wanted = static_cast<uint64_t>(value - min);
    const auto range = static_cast<uint64_t>(max - min);
    return static_cast<uint32_t>((wanted * 4294967295ULL + range - 1) / range);
}

}  // namespace morva::test
