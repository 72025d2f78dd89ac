#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>

namespace morva::action::obj {

// The direction from one point to another that is (dx, dy) away, in whole
// degrees 0..359 on the screen (0 right, 90 down): the angle in degrees
// plus 360, truncated, modulo 360. A point on the origin itself lies at 0.
// Homing spirits and chasing attacks look their sine and cosine up by it.
inline int32_t wholeDegreesTowards(int32_t dx, int32_t dy)
{
    const double degrees = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / std::numbers::pi;
    return static_cast<int32_t>(degrees + 360.0) % 360;
}

}  // namespace morva::action::obj
