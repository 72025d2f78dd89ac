#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace kolt::util {

// Sums and products of numbers a script or data file may give, held at the
// ends of int instead of overflowing (a position of 3333333333 already
// reads as INT_MAX; one more step must not wrap it round).
constexpr int clampToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int addSaturated(int a, int b)
{
    return clampToInt(static_cast<int64_t>(a) + b);
}

constexpr int multiplySaturated(int a, int b)
{
    return clampToInt(static_cast<int64_t>(a) * b);
}

}  // namespace kolt::util
