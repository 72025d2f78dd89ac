#pragma once
#include "platform/gfx/DeviceTypes.h"
#include "platform/gfx/PixelBuffer.h"
#include "platform/gfx/Vertex.h"
#include "platform/gfx/ResourceTicket.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace platform::gfx {

struct LockedRect {
    uint8_t* bits = nullptr;  // null: the lock failed
    int pitch = 0;            // bytes from one row to the next
};

// An ARGB8888 picture with one level, exactly the size asked for (never
// enlarged). Rows are padded, so writers go by the locked pitch.
//
// A texture made from pixels that others hold too (the decoded picture of
// a file several textures were read from) only reads them: the first write
// access gives it a copy of its own.
class Texture {
public:
    Texture(GraphicsBackend& backend, int width, int height);
    Texture(GraphicsBackend& backend, std::shared_ptr<const PixelBuffer> shared);

    // The row pitch of a texture `width` pixels wide.
    static int paddedPitch(int width);

    int width() const { return pixels_->width(); }
    int height() const { return pixels_->height(); }
    // Write access to the pixels.
    LockedRect lock();
    // Read access: the same lock without taking a copy of shared pixels (the
    // bits must not be written).
    LockedRect lockReadOnly();
    void unlock();
    bool locked() const { return locked_; }
    bool sharesPixels() const { return shared_; }
    // The pixels while they are shared (and so never written), else null.
    std::shared_ptr<const PixelBuffer> sharedPixels() const { return shared_ ? pixels_ : nullptr; }

    const PixelBuffer& pixels() const { return *pixels_; }
    PixelBuffer& pixels();

    // What the draw log calls this texture (its file, usually); empty when
    // nobody named it.
    const std::string& label() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }

private:
    bool lockable();

    GraphicsBackend& backend_;
    std::shared_ptr<PixelBuffer> pixels_;
    bool shared_ = false;  // others may hold pixels_: read only
    std::string label_;
    bool locked_ = false;
    ResourceTicket ticket_;
};

// The four corners of one quad, top-left, top-right, bottom-left,
// bottom-right (a two-triangle strip).
class VertexBuffer {
public:
    explicit VertexBuffer(GraphicsBackend& backend)
        : backend_(backend), ticket_(backend, Resource::VertexBuffer, 4, 1)
    {
    }

    Vertex* lock();  // null: the lock failed
    void unlock() {}
    const std::array<Vertex, 4>& vertices() const { return vertices_; }

private:
    GraphicsBackend& backend_;
    std::array<Vertex, 4> vertices_{};
    ResourceTicket ticket_;
};

}  // namespace platform::gfx
