#pragma once
#include "platform/gfx/PixelBuffer.h"
#include "platform/gfx/ResourceTicket.h"

namespace platform::gfx {

// An opaque picture in the back buffer's format: the back buffer itself and
// the image surfaces pictures are copied from.
class Surface {
public:
    // The back buffer: the device's own, not counted as a resource.
    Surface(int width, int height) : pixels_(width, height, PixelFormat::Xrgb8888) {}
    // An image surface the device made, counted until it goes.
    Surface(GraphicsBackend& backend, int width, int height)
        : pixels_(width, height, PixelFormat::Xrgb8888), ticket_(backend, Resource::Surface, width, height)
    {
    }

    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    PixelFormat format() const { return pixels_.format(); }
    PixelBuffer& pixels() { return pixels_; }
    const PixelBuffer& pixels() const { return pixels_; }

private:
    PixelBuffer pixels_;
    ResourceTicket ticket_;
};

}  // namespace platform::gfx
