#pragma once
#include "platform/gfx/PixelBuffer.h"

#include <cstdint>

namespace platform::gfx {

// How a source pixel meets the destination. Each is a whole pipeline: no
// setting survives from one draw to the next. A is the diffuse alpha.
enum class Pipeline {
    Sprite,      // s = texel x colour (alpha too), then s.a / 1 - s.a
    AlphaLinear, // s.a = texel.a x A, then s.a / 1 - s.a, bilinear magnification
    AlphaPoint,  // as AlphaLinear with point magnification
    Add,         // d + texel.rgb x A
    Subtract,    // max(0, d x (1 - texel.rgb) - texel.rgb x A)
    Opaque,      // texel.rgb x diffuse.rgb, no blending, keyed texels draw black
    Copy,        // the texel as it is (surface copies, clears)
};

// The one software rasterizer both back ends draw with. Everything clips to
// the destination; integer maths with x*y/255 rounded and clamped.
class Rasterizer {
public:
    static uint32_t mul255(uint32_t a, uint32_t b) { return (a * b + 127u) / 255u; }

    // One destination pixel after the pipeline; `colour` is the draw's
    // diffuse colour (ARGB). Returns `dst` unchanged when nothing is written.
    static uint32_t blendPixel(Pipeline pipeline, uint32_t dst, uint32_t texel, uint32_t colour);

    static void clear(PixelBuffer& target, uint32_t argb);
    static void fillRect(PixelBuffer& target, Rect rect, uint32_t texel, Pipeline pipeline, uint32_t colour);

    // An opaque copy of `rect` of the source to `at` in the destination, cut
    // to what lies inside both. Returns false when nothing overlapped.
    static bool copyRect(const PixelBuffer& source, Rect rect, PixelBuffer& target, Point at);

    // The unit-scale, unrotated draw: the texels of `rect` land one to one
    // at `at`, mirrored when asked (a mirrored run still covers the same
    // destination pixels). Clipped to the source and the destination.
    static void blit(const PixelBuffer& source, Rect rect, PixelBuffer& target, Point at, Pipeline pipeline,
                     uint32_t colour, bool mirrorX = false, bool mirrorY = false);
};

}  // namespace platform::gfx
