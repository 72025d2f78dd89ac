/*
 * Locks hand out raw pointers into a texture's pixel buffer or a fixed vertex array. Each first
 * asks the backend for an injected error, and on one records the failure and returns null. Texture
 * locks also set a flag, which does not refuse a second lock.
 */
#include "platform/gfx/Texture.h"

namespace platform::gfx {

// Width 5 needs 20 bytes and gives 32; width 4 gives 16.
int Texture::paddedPitch(int width)
{
    // Rows start on 16-byte boundaries.
    return ((width < 0 ? 0 : width) * 4 + 15) / 16 * 16;
}

Texture::Texture(GraphicsBackend& backend, int width, int height)
    : backend_(backend),
      pixels_(std::make_shared<PixelBuffer>(width, height, PixelFormat::Argb8888, paddedPitch(width))),
      ticket_(backend, Resource::Texture, width, height)
{
}

// `shared` must not be null: ticket_ reads the size through pixels_, declared and so initialised
// before it.
Texture::Texture(GraphicsBackend& backend, std::shared_ptr<const PixelBuffer> shared)
    : backend_(backend),
      // Never written through while shared_ is set: pixels() and lock()
      // take a copy first.
      pixels_(std::const_pointer_cast<PixelBuffer>(std::move(shared))),
      shared_(true),
      ticket_(backend, Resource::Texture, pixels_->width(), pixels_->height())
{
}

PixelBuffer& Texture::pixels()
{
    if (shared_) {
        // Pointers from an earlier lockReadOnly() keep pointing at the old buffer.
        pixels_ = std::make_shared<PixelBuffer>(*pixels_);
        shared_ = false;
    }
    return *pixels_;
}

bool Texture::lockable()
{
    if (backend_.injected(GfxCall::LockTexture) != DeviceError::Ok) {
        backend_.record("lockTexture failed");
        return false;
    }
    locked_ = true;
    return true;
}

LockedRect Texture::lock()
{
    // Comes before pixels(), so a failed lock copies nothing.
    if (!lockable()) {
        return {};
    }
    PixelBuffer& own = pixels();
    return {own.bits(), own.pitch()};
}

LockedRect Texture::lockReadOnly()
{
    if (!lockable()) {
        return {};
    }
    return {const_cast<uint8_t*>(pixels_->bits()), pixels_->pitch()};
}

void Texture::unlock()
{
    locked_ = false;
}

Vertex* VertexBuffer::lock()
{
    if (backend_.injected(GfxCall::LockVertexBuffer) != DeviceError::Ok) {
        backend_.record("lockVertexBuffer failed");
        return nullptr;
    }
    return vertices_.data();
}

}  // namespace platform::gfx
