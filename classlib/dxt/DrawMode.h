#pragma once

namespace kolt::dxt {

// How a blended quad meets the screen. Any other value draws opaque.
enum DrawMode : int {
    DRAW_ALPHA = 0xAAAAAB,
    DRAW_ALPHA_POINT = 0xAAAAAC,
    DRAW_ADD = 0xAAAAAD,
    DRAW_SUBTRACT = 0xAAAAAE,
};

}  // namespace kolt::dxt
