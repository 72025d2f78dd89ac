#pragma once
#include "classlib/util/KString.h"

namespace kolt::awt {

// A made font: what the font service opens and measures with.
struct FontHandle {
    KString face;
    int height = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int escapement = 0;   // tenths of a degree
    int orientation = 0;  // tenths of a degree
};

}  // namespace kolt::awt
