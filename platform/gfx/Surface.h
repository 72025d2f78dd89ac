#pragma once
#include "platform/gfx/PixelBuffer.h"

namespace platform::gfx {

// An opaque picture in the back buffer's format: the back buffer itself and
// the image surfaces pictures are copied from.
class Surface {
public:
    Surface(int width, int height) : pixels_(width, height, PixelFormat::Xrgb8888) {}

    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    PixelFormat format() const { return pixels_.format(); }
    PixelBuffer& pixels() { return pixels_; }
    const PixelBuffer& pixels() const { return pixels_; }

private:
    PixelBuffer pixels_;
};

}  // namespace platform::gfx
