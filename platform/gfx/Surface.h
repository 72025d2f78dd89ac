#pragma once
#include "platform/gfx/PixelBuffer.h"
#include "platform/gfx/ResourceTicket.h"

#include <memory>

namespace platform::gfx {

// An opaque picture in the back buffer's format: the back buffer itself and
// the image surfaces pictures are copied from. A surface made from pixels
// others hold too reads them until its first write access, which copies.
class Surface {
public:
    // The back buffer: the device's own, not counted as a resource.
    Surface(int width, int height) : pixels_(std::make_shared<PixelBuffer>(width, height, PixelFormat::Xrgb8888)) {}
    // An image surface the device made, counted until it goes.
    Surface(GraphicsBackend& backend, int width, int height)
        : pixels_(std::make_shared<PixelBuffer>(width, height, PixelFormat::Xrgb8888)),
          ticket_(backend, Resource::Surface, width, height)
    {
    }
    Surface(GraphicsBackend& backend, std::shared_ptr<const PixelBuffer> shared)
        : pixels_(std::const_pointer_cast<PixelBuffer>(std::move(shared))),
          shared_(true),
          ticket_(backend, Resource::Surface, pixels_->width(), pixels_->height())
    {
    }

    int width() const { return pixels_->width(); }
    int height() const { return pixels_->height(); }
    PixelFormat format() const { return pixels_->format(); }
    PixelBuffer& pixels()
    {
        if (shared_) {
            pixels_ = std::make_shared<PixelBuffer>(*pixels_);
            shared_ = false;
        }
        return *pixels_;
    }
    const PixelBuffer& pixels() const { return *pixels_; }
    bool sharesPixels() const { return shared_; }

private:
    std::shared_ptr<PixelBuffer> pixels_;
    bool shared_ = false;  // others may hold pixels_: read only
    ResourceTicket ticket_;
};

}  // namespace platform::gfx
