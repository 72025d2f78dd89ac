#pragma once
#include "classlib/awt/KRegion.h"

namespace kolt::awt {

// The region (x, y) to (x + width, y + height).
class KRectRegion : public KRegion {
public:
    KRectRegion(int x, int y, int width, int height) { setArea(x, y, x + width, y + height); }
};

}  // namespace kolt::awt
