#pragma once
#include "platform/gfx/PixelBuffer.h"
#include "platform/gfx/QuadSpans.h"
#include "platform/gfx/Rasterizer.h"
#include "platform/gfx/UnsetAllocator.h"
#include "platform/gfx/Vertex.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform::gfx {

// An upright magnified quad filtered through the copy pipeline a row at a
// time, for the kept quads' new entries and the first draws of their
// shapes (a beam stretched over the whole screen, widening).
//
// When each triangle's u is a function of x alone and its v of y alone
// (the corners that share a column share their u, those that share a row
// their v), every pixel of a column samples the cell at the same 1/256
// texel and every pixel of a row at the same v: each column's taps and
// weight are worked out once, each cell row is mixed across once, and a
// screen row is two mixed rows mixed down by its one weight, in the
// sampler's own order and truncations. A column (or row) whose coordinate
// lies too near a rounding boundary to be sure of the reference's value
// on every row takes each of its pixels from the reference's arithmetic,
// so every pixel is the span kernels' (which are the reference's).
class UprightQuadRows {
public:
    // Takes a covered span's filtered texels (the copy pipeline's pixels)
    // for `count` pixels from `out` in the target.
    using RowSink = std::function<void(uint32_t* out, const uint32_t* texels, int count)>;

    // The quad as Rasterizer::drawQuadSpans draws it in the copy pipeline
    // (corners, layout, shift and covered rows alike), or with a `sink`
    // each triangle's spans given to it instead of written; false, with
    // nothing drawn, when it is not upright in the way above or not
    // magnified at least four times down the screen (less, and each cell
    // row serves too few screen rows: the span kernels are quicker).
    bool draw(const PixelBuffer& source, const std::array<Vertex, 4>& corners, const QuadLayout& layout,
              PixelBuffer& target, Point shift, QuadSpans::Covered* first, QuadSpans::Covered* second,
              const RowSink* sink = nullptr);

private:
    template <typename T>
    using Buffer = std::vector<T, UnsetAllocator<T>>;

    // One triangle's edge functions, as the span walk sets them up.
    struct Triangle {
        int64_t origin[3], stepX[3], stepY[3], threshold[3];
        int64_t area = 0;
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // the box its pixels lie in, cut to the target
        const double (*uv)[2] = nullptr;
    };
    // Where a coordinate samples: taps `low` and `high` of the cell and the
    // weight of `high`, or `sure` false when the reference decides.
    struct Tap {
        int32_t low = 0, high = 0;
        uint32_t weight = 0;
        bool sure = false;
    };
    struct MixedRow {
        int sourceRow = -1;
        Buffer<uint32_t> texels;
    };

    static Triangle triangle(const int64_t (&px)[3], const int64_t (&py)[3], const double (&uv)[3][2],
                             const PixelBuffer& target);
    // The pixels [from, to) of row y the triangle fills (from >= to: none).
    static void span(const Triangle& t, int y, int& from, int& to);
    Tap tapAt(int64_t centre, int64_t low, int64_t high, double lowValue, double highValue, int last) const;
    // Which of mixed_ holds the cell row mixed across, made in the one
    // other than `keep` (-1: either) when neither does.
    int mixedRow(int sourceRow, int keep);
    // The span [from, to) of row y of triangle `t` from the mixed rows of
    // its row's taps, the columns in `unsure` from the reference.
    void mixRow(uint32_t* out, const Tap& row, const Triangle& t, int from, int to, int y, const std::vector<int>& unsure);
    uint32_t referencePixel(const Triangle& t, int x, int y) const;

    QuadSpans::Cell cell_;
    int columnFrom_ = 0;
    Buffer<Tap> columns_;
    MixedRow mixed_[2];
    Buffer<uint32_t> row_;  // a row's texels for a sink
};

}  // namespace platform::gfx
