#pragma once
#include "platform/gfx/PixelBuffer.h"
#include "platform/gfx/TexelMath.h"
#include "platform/gfx/Vertex.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace platform::gfx {

enum class Pipeline;

// How a quad's triangles are filled: pixel by pixel through the reference
// (edge functions, barycentric weights and a switch on the pipeline at
// every pixel), or a row span at a time with the pipeline chosen once, one
// pixel or eight a step. The eight-pixel kernels are built for AVX2 and
// again for AVX-512 (more registers, the same arithmetic); each falls back
// to the next narrower one the processor has. All give the same pixels.
enum class QuadKernel { Reference, Spans, WideSpans, WideSpansAvx512 };

// The texture coordinate of one pixel as the reference computes it, in
// 1/256 texel: the barycentric weights of the edge values `ea`, `eb`, `ec`
// (out of `area`) applied to the corners' coordinates t0, t1, t2.
int64_t quadSubTexel(int64_t ea, int64_t eb, int64_t ec, int64_t area, double t0, double t1, double t2);

// The k of [0, count) whose value first + k step lies in [low, high), as
// [from, to) (from >= to when there are none).
void linearRange(int64_t first, int64_t step, int count, int64_t low, int64_t high, int64_t& from, int64_t& to);

// One triangle of a quad filled a row span at a time. The span of a row is
// where all three edge functions own the pixel centres, found by integer
// division; texture coordinates step along it in 32.32 fixed point, and the
// rare pixel whose coordinate lies too near a rounding boundary for the
// fixed point to be sure is taken from the reference's own arithmetic, so
// every pixel is the reference's.
class QuadSpans {
public:
    // A cell of the texture with clamped addressing.
    struct Cell {
        const uint32_t* base = nullptr;  // its top-left texel
        ptrdiff_t stride = 0;            // in texels; may be 0 for a cell one texel high
        int lastX = 0;
        int lastY = 0;
        bool linear = false;  // bilinear; point otherwise

        // The reference's texel at (su, sv) in 1/256 texel, addressing
        // clamped to the cell: the four around it mixed, or the nearest.
        template <bool Linear>
        uint32_t sample(int32_t su, int32_t sv) const;
    };

    // `colour` is the quad's one diffuse colour; `kernel` is one of the
    // span kernels (the reference is the caller's).
    QuadSpans(Cell cell, Pipeline pipeline, uint32_t colour, QuadKernel kernel);

    // False (nothing drawn) when the triangle's texture coordinates are too
    // large or too steep for the fixed point to be sure of the reference's
    // value: the caller draws it with the reference. With a `shift`, the
    // triangle lands that many whole pixels up and to the left; a pixel's
    // value depends only on where it lies against the corners, so it is
    // the one the unshifted triangle gives the pixel `shift` further on.
    // With `covered` (one entry a row of the target), each row the
    // triangle fills gets the pixels it filled, [from, to); other rows are
    // left as they were.
    struct Covered {
        int from = 0, to = 0;
    };
    bool drawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const double (&uv)[3][2],
                      PixelBuffer& target, Point shift = {}, Covered* covered = nullptr) const;

    // Whether the eight-pixel kernels run on this processor: with AVX2,
    // and with AVX-512 (F, VL, BW and DQ).
    static bool wideAvailable();
    static bool widestAvailable();

    // One row's span as the kernels see it: `count` pixels from `out`, the
    // fixed-point coordinates of the first and their steps (in 2^-32 of a
    // 1/256 texel, half a 1/256 texel added, so that the whole part is the
    // coordinate rounded to nearest), and what the reference needs for a
    // pixel near a boundary. Spans whose coordinates are exact as they step
    // (a sprite's) have no triangle: `uv` is null.
    struct Span {
        uint32_t* out;
        int count;
        int64_t u, du, v, dv;
        int64_t edge[3], edgeStep[3], area;
        const double (*uv)[2];
    };
    using Kernel = void (*)(const Cell& cell, uint32_t colour, const Span* spans, int count);

    // Spans of a shape of the caller's own (a sprite's rows), drawn with
    // the cell, pipeline and colour of this object.
    void drawSpans(const Span* spans, int count) const { kernel_(cell_, colour_, spans, count); }

private:
    Cell cell_;
    uint32_t colour_;
    Kernel kernel_;
};

template <bool Linear>
inline uint32_t QuadSpans::Cell::sample(int32_t su, int32_t sv) const
{
    constexpr int kSubBits = 8;
    constexpr int32_t kSubOne = 1 << kSubBits;
    const auto clampX = [this](int32_t i) { return std::clamp(i, 0, lastX); };
    const auto clampY = [this](int32_t i) { return std::clamp(i, 0, lastY); };
    if constexpr (!Linear) {
        return base[clampY(sv >> kSubBits) * stride + clampX(su >> kSubBits)];
    } else {
        const int32_t uu = su - kSubOne / 2, vv = sv - kSubOne / 2;
        const auto fu = static_cast<uint32_t>(uu & (kSubOne - 1)), fv = static_cast<uint32_t>(vv & (kSubOne - 1));
        const int32_t iu = uu >> kSubBits, iv = vv >> kSubBits;
        const int32_t x0 = clampX(iu), x1 = clampX(iu + 1);
        const uint32_t* r0 = base + clampY(iv) * stride;
        const uint32_t* r1 = base + clampY(iv + 1) * stride;
        return lerpTexel(lerpTexel(r0[x0], r0[x1], fu), lerpTexel(r1[x0], r1[x1], fu), fv);
    }
}

}  // namespace platform::gfx
