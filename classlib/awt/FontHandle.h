#pragma once
#include "platform/gfx/FontService.h"

namespace kolt::awt {

// A made font: the request the font service opens, with the weight and the
// flags the description gives.
struct FontHandle {
    platform::gfx::FontRequest request;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int orientation = 0;  // tenths of a degree, as the escapement
};

}  // namespace kolt::awt
