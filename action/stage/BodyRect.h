#pragma once
#include <cstdint>

namespace morva::action::stage {

// A body placed in the room: its reference point in map pixels and the
// offsets of its edges from that point, as the collision queries take it.
struct BodyRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    int32_t leftEdge() const { return x + left; }
    int32_t rightEdge() const { return x + right; }
    int32_t topEdge() const { return y + top; }
    int32_t bottomEdge() const { return y + bottom; }
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
};

}  // namespace morva::action::stage
