#pragma once
#include "classlib/util/KString.h"

#include <memory>

namespace platform::gfx {
class Device;
class Surface;
}  // namespace platform::gfx

namespace kolt::dxt::material {

// A full-screen picture in the back buffer's format (no alpha), copied
// straight to the back buffer by the drawing context.
class Surface {
public:
    Surface();
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // A ".ksf" container takes the size its header gives and the overlap
    // with its picture (the rest black); any other picture file its own
    // size. FileNotFoundException with the path when there is no file, before
    // the previous picture is dropped.
    bool read(const KString& path, platform::gfx::Device* device);
    void release();

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // Null until a read succeeded.
    platform::gfx::Surface* getSurface() const { return surface_.get(); }

private:
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<platform::gfx::Surface> surface_;
};

}  // namespace kolt::dxt::material
