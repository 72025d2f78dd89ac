/*
 * Gates sprite draws behind a begin and end pair, then hands them to the device and reports them
 * to a back end that records.
 */
#include "platform/gfx/Sprite.h"

#include "platform/gfx/Device.h"

namespace platform::gfx {

bool Sprite::begin()
{
    if (begun_) {
        return false;
    }
    begun_ = true;
    return true;
}

bool Sprite::end()
{
    if (!begun_) {
        return false;
    }
    begun_ = false;
    return true;
}

bool Sprite::draw(const Texture& texture, const Rect* source, const SpriteTransform& transform, uint32_t colour)
{
    if (!begun_) {
        return false;
    }
    const Rect cell = source != nullptr ? *source : texture.pixels().bounds();
    GraphicsBackend& backend = device_.backend();
    // Without frames to draw, only the path is worked out, so a recorded draw still carries one.
    const SpritePath path =
        backend.drawsFrames()
            ? device_.drawSprite(texture, cell, transform, colour)
            : Rasterizer::spritePath(texture.pixels(), cell, transform);
    if (backend.recordsDraws()) {
        backend.spriteDrawn(SpriteDraw{texture.label(), cell, transform, colour, path});
    }
    // True even when the path was Nothing: the result tells only whether the sprite was begun.
    return true;
}

}  // namespace platform::gfx
