#pragma once
#include <cstdint>

namespace platform::gfx {

// One corner of a quad: screen position (z and rhw carried along), diffuse
// colour and texture coordinates.
struct Vertex {
    float x = 0, y = 0, z = 0, rhw = 1;
    uint32_t diffuse = 0;
    float u = 0, v = 0;
};

}  // namespace platform::gfx
