#pragma once
#include "action/obj/Animation.h"
#include "action/obj/DrawMode.h"

#include <cstdint>

namespace morva::action::obj {

// One picture an object asks to have drawn this frame: the cell of its
// animation at a screen point (the cell's centre lands there), turned and
// scaled, either at once as a sprite or queued as a blended quad.
struct DrawRequest {
    const Animation* animation = nullptr;
    int32_t alpha = 255;  // replaces the animation's alpha for this draw
    bool flipX = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t angle = 0;
    float scaleX = 1.0F;
    float scaleY = 1.0F;
    int32_t mode = DRAW_ALPHA_POINT;
    bool atOnce = true;  // a sprite now, else a queued blended quad
};

}  // namespace morva::action::obj
