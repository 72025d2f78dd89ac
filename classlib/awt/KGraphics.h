#pragma once
#include "classlib/util/KColor.h"

namespace kolt::awt {

// What a container hands each child to paint with: its colour, and where the
// child sits (the origin moved to it and the clip cut to its bounds).
struct KGraphics {
    KColor colour;
    int originX = 0;
    int originY = 0;
    int clipWidth = 0;
    int clipHeight = 0;
};

}  // namespace kolt::awt
