#pragma once
#include <cstdint>

namespace morva::action::obj {

// A rectangle relative to its object, authored for an object facing left.
struct HitRect {
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    // The rectangle as an object facing this way holds it: facing right
    // mirrors only where the rectangle sits, not its extents.
    HitRect facing(bool facingRight) const
    {
        HitRect r = *this;
        if (facingRight) {
            r.offsetX = -offsetX;
        }
        return r;
    }
    int32_t worldLeft(int32_t x) const { return x + offsetX + left; }
    int32_t worldRight(int32_t x) const { return x + offsetX + right; }
    int32_t worldTop(int32_t y) const { return y + offsetY + top; }
    int32_t worldBottom(int32_t y) const { return y + offsetY + bottom; }
};

}  // namespace morva::action::obj
