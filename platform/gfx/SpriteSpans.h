#pragma once
#include "platform/gfx/PixelBuffer.h"
#include "platform/gfx/QuadSpans.h"
#include "platform/gfx/SpriteFills.h"

#include <cstdint>

namespace platform::gfx {

class SpriteFrame;

// A turned or scaled sprite drawn a row span at a time. A row's covered
// pixels are found as one range from the frame's fixed point, the very
// pixels whose coordinates pass the per-pixel path's test, and go through
// the quads' span kernels in the sprite pipeline. The coordinates step
// exactly, so no pixel ever needs the reference's arithmetic.
//
// A source one texel across (a gauge's bar: one texel wide, stretched along
// the screen) gives each pixel of a row the colour of one coordinate alone;
// where that coordinate holds still for long runs, each run is one fill.
// Stretched across instead (a strip stretched down the screen), its rows
// read the same texels row after row: those are sampled once and blitted
// to each row that reads them.
class SpriteSpans {
public:
    // `kernel` is one of the span kernels (the reference is the caller's).
    // With `fills`, the runs each row is filled with are put there.
    SpriteSpans(const PixelBuffer& source, Rect cell, uint32_t colour, QuadKernel kernel,
                SpriteFills* fills = nullptr);

    void draw(const SpriteFrame& frame, PixelBuffer& target) const;

private:
    // The cell as the kernels read it.
    QuadSpans::Cell kernelCell(const SpriteFrame& frame) const;

    // Row y's covered pixels [from, to), their first coordinates u and v,
    // as runs of one colour; false (nothing drawn) when the runs are too
    // short to be worth it.
    bool fillRuns(const SpriteFrame& frame, const QuadSpans::Cell& cell, PixelBuffer& target, int y, int from, int to,
                  int64_t u, int64_t v) const;

    // The texels of the last row sampled whole, and how far the coordinate
    // the colour follows may move for a row to read the same ones.
    struct RowCopy {
        PixelBuffer texels;
        int from = 0, to = 0;
        int64_t low = 0, high = 0;
        bool held = false;
        bool reused = false;
        bool worthIt = true;  // false once a copy served no other row
    };
    // Row y's covered pixels from the copy, sampled anew when they differ
    // from its texels; false (nothing drawn) once copies do not pay.
    bool copyRow(const SpriteFrame& frame, const QuadSpans::Cell& cell, RowCopy& copy, PixelBuffer& target, int y,
                 int from, int to, int64_t u, int64_t v) const;

    const PixelBuffer& source_;
    Rect cell_;
    uint32_t colour_;
    QuadKernel kernel_;
    SpriteFills* fills_;
};

}  // namespace platform::gfx
