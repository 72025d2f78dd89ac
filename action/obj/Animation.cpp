/*
 * Keeps an object's alpha in range and steps its frame index against the picture's frame count.
 */
#include "action/obj/Animation.h"

#include <algorithm>

namespace morva::action::obj {

void Animation::setAlpha(int32_t alpha)
{
    alpha_ = std::clamp(alpha, 0, 255);
}

bool Animation::advance(int32_t n)
{
    if (n < 0) {
        frame_ = 0;
        return false;
    }
    frame_ += n;
    // Overshoot is dropped: frame 3 of 5 plus 4 gives 0, not 2. Without a picture the count is -1,
    // so this also wraps.
    if (frame_ >= getFrameCount()) {
        frame_ = 0;
        return true;
    }
    return false;
}

void Animation::clampFrame()
{
    if (frame_ < 0 || frame_ >= getFrameCount()) {
        frame_ = 0;
    }
}

}  // namespace morva::action::obj
