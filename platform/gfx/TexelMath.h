#pragma once
#include <cstdint>

// The two pieces of arithmetic that the reference rasterizer and every
// kernel must share to the bit: the bilinear mix of two texels and the
// edge function that decides which pixel centres a triangle owns.
namespace platform::gfx {

// The sampler's mix of two texels, f/256 of the second: each channel
// (a (256 - f) + b f) >> 8, two channels a multiply (lanes 0x00FF00FF).
inline uint32_t lerpTexel(uint32_t a, uint32_t b, uint32_t f)
{
    const uint32_t g = 256u - f;
    const uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

// Twice the signed area of a, b, p in 1/256 pixel units; positive on the
// inside of a triangle that runs clockwise on screen.
inline int64_t edgeFunction(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t px, int64_t py)
{
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

}  // namespace platform::gfx
