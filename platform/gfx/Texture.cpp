#include "platform/gfx/Texture.h"

namespace platform::gfx {

namespace {

// Rows start on 16-byte boundaries.
int paddedPitch(int width) { return ((width < 0 ? 0 : width) * 4 + 15) / 16 * 16; }

}  // namespace

Texture::Texture(GraphicsBackend& backend, int width, int height)
    : backend_(backend),
      pixels_(width, height, PixelFormat::Argb8888, paddedPitch(width)),
      ticket_(backend, Resource::Texture, width, height)
{
}

LockedRect Texture::lock()
{
    if (backend_.injected(GfxCall::LockTexture) != DeviceError::Ok) {
        backend_.record("lockTexture failed");
        return {};
    }
    locked_ = true;
    return {pixels_.bits(), pixels_.pitch()};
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
