#pragma once
#include "platform/gfx/PixelBuffer.h"
#include "platform/gfx/Rasterizer.h"

#include <cstdint>

namespace platform::gfx {

class Device;
class Texture;

// The sprite object: between begin and end it draws cells of textures into
// the device's back buffer in the sprite pipeline (texel x colour, source
// alpha over the destination, no culling).
class Sprite {
public:
    explicit Sprite(Device& device) : device_(device) {}
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // A notice that the device may be reset; the software sprite holds no
    // device memory, so there is nothing to give back.
    void onLostDevice() {}
    // False when already begun.
    bool begin();
    // False when not begun.
    bool end();
    bool begun() const { return begun_; }
    // `source` null: the whole texture. False outside begin and end.
    bool draw(const Texture& texture, const Rect* source, const SpriteTransform& transform, uint32_t colour);

private:
    Device& device_;
    bool begun_ = false;
};

}  // namespace platform::gfx
