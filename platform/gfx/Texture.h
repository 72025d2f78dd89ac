#pragma once
#include "platform/gfx/DeviceTypes.h"
#include "platform/gfx/PixelBuffer.h"
#include "platform/gfx/Vertex.h"
#include "platform/gfx/ResourceTicket.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace platform::gfx {

struct LockedRect {
    uint8_t* bits = nullptr;  // null: the lock failed
    int pitch = 0;            // bytes from one row to the next
};

// An ARGB8888 picture with one level, exactly the size asked for (never
// enlarged). Rows are padded, so writers go by the locked pitch.
class Texture {
public:
    Texture(GraphicsBackend& backend, int width, int height);

    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    LockedRect lock();
    void unlock();
    bool locked() const { return locked_; }

    const PixelBuffer& pixels() const { return pixels_; }
    PixelBuffer& pixels() { return pixels_; }

    // What the draw log calls this texture (its file, usually); empty when
    // nobody named it.
    const std::string& label() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }

private:
    GraphicsBackend& backend_;
    PixelBuffer pixels_;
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
