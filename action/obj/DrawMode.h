#pragma once
#include <cstdint>

namespace morva::action::obj {

// How a picture is blended when drawn: the two alpha modes draw at once as
// sprites, the other two queue blended quads.
enum DrawMode : int32_t {
    DRAW_ALPHA = 0xAAAAAB,
    DRAW_ALPHA_POINT = 0xAAAAAC,
    DRAW_ADD = 0xAAAAAD,
    DRAW_SUBTRACT = 0xAAAAAE,
};

constexpr bool drawsAtOnce(int32_t mode)
{
    return mode == DRAW_ALPHA || mode == DRAW_ALPHA_POINT;
}

}  // namespace morva::action::obj
