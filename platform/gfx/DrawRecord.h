#pragma once
#include "platform/gfx/PixelBuffer.h"
#include "platform/gfx/Rasterizer.h"
#include "platform/gfx/Vertex.h"

#include <array>
#include <cstdint>
#include <string>

namespace platform::gfx {

const char* pipelineName(Pipeline pipeline);
const char* spritePathName(SpritePath path);

// One sprite draw exactly as the sprite object was asked for it.
struct SpriteDraw {
    std::string texture;  // the texture's label
    Rect source;
    SpriteTransform transform;
    uint32_t colour = 0;
    SpritePath path = SpritePath::Nothing;

    std::string describe() const;
};

// One textured quad: the pipeline of its mode and its four corners.
struct QuadDraw {
    std::string texture;
    Pipeline pipeline = Pipeline::Sprite;
    std::array<Vertex, 4> vertices{};

    std::string describe() const;
};

}  // namespace platform::gfx
