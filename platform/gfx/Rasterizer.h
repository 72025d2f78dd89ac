#pragma once
#include "platform/gfx/PixelBuffer.h"
#include "platform/gfx/QuadSpans.h"
#include "platform/gfx/SpriteFills.h"
#include "platform/gfx/Vertex.h"

#include <array>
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

// Where a sprite's cell lands, as the sprite object defines it: a point p of
// the cell (from its top-left corner) goes to R(rotation) (S p - centre) +
// centre + translation. The centre lies in scaled space; a negative scale
// mirrors; a positive rotation turns clockwise on screen (y down).
struct SpriteTransform {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float rotation = 0.0f;  // radians
    float translateX = 0.0f;
    float translateY = 0.0f;
};

// How a sprite draw is carried out. Unit blits and solid fills are most of
// every frame (tiles, text, fades); they give the same pixels the affine
// path would.
enum class SpritePath {
    Nothing,    // empty cell or a zero scale
    UnitBlit,   // scale +-1, no rotation, whole-pixel position: row blits
    SolidFill,  // a 1 x 1 cell stretched without rotation: a rectangle fill
    Affine,     // everything else
};

// What a quad draw reads, worked out once from its corners: the cell its
// addressing is clamped to, each triangle's texture coordinates in texels
// of that cell, and its filter and colour.
struct QuadLayout {
    Rect cell;
    double first[3][2];   // corners 0, 1, 2
    double second[3][2];  // corners 1, 3, 2
    bool linear = false;  // bilinear magnification
    bool uniform = false; // one diffuse colour at every corner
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

    // Angle "0" reaches the sprite as 2 pi less a little, so a rotation
    // counts as none when its sine is below 1e-6 and its cosine positive.
    static bool isUnrotated(float radians);
    static SpritePath spritePath(const PixelBuffer& source, Rect cell, const SpriteTransform& transform);
    // A sprite draw in the sprite pipeline: texel x colour, bilinear when
    // magnified, point when minified, addressing clamped to the cell.
    // A turned or scaled one goes through `kernel`: the per-pixel
    // reference or the span kernels, which give the same pixels.
    // With `fills`, the draw's runs of one texel are put there (whole only
    // when the general path filled every row it drew).
    static SpritePath drawSprite(const PixelBuffer& source, Rect cell, PixelBuffer& target,
                                 const SpriteTransform& transform, uint32_t colour,
                                 QuadKernel kernel = QuadKernel::WideSpansAvx512, SpriteFills* fills = nullptr);
    // The part of `cell` inside the source: what a sprite draw reads.
    static Rect clampedCell(const PixelBuffer& source, Rect cell);
    // The general path alone, whatever the transform (the fast paths and
    // the span kernels are checked against its reference).
    static void drawSpriteAffine(const PixelBuffer& source, Rect cell, PixelBuffer& target,
                                 const SpriteTransform& transform, uint32_t colour,
                                 QuadKernel kernel = QuadKernel::Reference);
    // One texel in the sprite pipeline (texel x colour, then over) across
    // `count` pixels from `row`.
    static void blendSpan(uint32_t* row, int count, uint32_t texel, uint32_t colour);

    // Four pre-transformed corners (top-left, top-right, bottom-left,
    // bottom-right: a two-triangle strip) with texture coordinates over the
    // whole texture and a diffuse colour each. A quad turned over (mirrored
    // on one axis) is not drawn. Magnification is bilinear except in
    // AlphaPoint; minification is point; addressing is clamped to the
    // rectangle the coordinates span. Every kernel gives the same pixels;
    // the per-pixel reference is what the others are checked against.
    static void drawQuad(const PixelBuffer& source, const std::array<Vertex, 4>& corners, PixelBuffer& target,
                         Pipeline pipeline, QuadKernel kernel = QuadKernel::WideSpansAvx512);
    // The layout drawQuad works from; false when the quad draws nothing
    // (turned over, flat, far off the screen, or an empty source).
    static bool layoutQuad(const PixelBuffer& source, const std::array<Vertex, 4>& corners, Pipeline pipeline,
                           QuadLayout& layout);
    // A uniformly coloured quad through the span kernels alone, moved
    // `shift` whole pixels up and to the left (see QuadSpans); false when a
    // triangle needs the reference, in which case `target` may hold part of
    // the quad. With `first` and `second` (one entry a row of the target
    // each), each triangle's filled pixels of every row it fills are put
    // there.
    static bool drawQuadSpans(const PixelBuffer& source, const std::array<Vertex, 4>& corners,
                              const QuadLayout& layout, PixelBuffer& target, Pipeline pipeline, Point shift,
                              QuadKernel kernel = QuadKernel::WideSpansAvx512, QuadSpans::Covered* first = nullptr,
                              QuadSpans::Covered* second = nullptr);
};

}  // namespace platform::gfx
