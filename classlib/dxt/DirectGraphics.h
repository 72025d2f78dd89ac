#pragma once

namespace platform::gfx {
class Device;
class Surface;
}  // namespace platform::gfx

namespace kolt::dxt {

// The drawing context over the device that every scene draws through. It
// lives from one device creation or mode change to the next.
class DirectGraphics {
public:
    explicit DirectGraphics(platform::gfx::Device* device);
    virtual ~DirectGraphics() = default;
    DirectGraphics(const DirectGraphics&) = delete;
    DirectGraphics& operator=(const DirectGraphics&) = delete;

    platform::gfx::Device* getDevice() const { return device_; }
    // The destination of surface copies; null when it could not be had.
    platform::gfx::Surface* getBackBuffer() const { return backBuffer_; }

private:
    platform::gfx::Device* device_;
    platform::gfx::Surface* backBuffer_ = nullptr;
};

}  // namespace kolt::dxt
