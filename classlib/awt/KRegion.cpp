/*
 * Stores the four edges exactly as given, without sorting or checking them.
 */
#include "classlib/awt/KRegion.h"

namespace kolt::awt {

void KRegion::setArea(int left, int top, int right, int bottom)
{
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
}

}  // namespace kolt::awt
