#pragma once
#include "platform/gfx/PixelBuffer.h"
#include "platform/gfx/QuadSpans.h"
#include "platform/gfx/UnsetAllocator.h"

#include <cstdint>
#include <vector>

namespace platform::gfx {

class SpriteFrame;

// An upright magnified sprite drawn in two passes. Without a turn every
// pixel of a screen column samples the cell at the same u, so a cell row
// mixed across once (the bilinear mix along u at each column) serves every
// screen row that reads it, a screen row being the mix of two such rows by
// its one v weight. At the scales a burst swells to, a cell row serves six
// to nine screen rows and the second pass is a plain blend of two rows.
// The sums and truncations are the sampler's own, in its order, so the
// pixels are the per-pixel path's: a row whose columns would read other
// 1/256 texels than the mixed rows were made for has them made again.
class MagnifiedRows {
public:
    // `kernel` chooses the blend's width as it does the span kernels'.
    MagnifiedRows(const PixelBuffer& source, Rect cell, uint32_t colour, QuadKernel kernel);

    // Magnified, upright, and more than one texel each way (a source one
    // texel across has fills of its own).
    static bool suits(const SpriteFrame& frame, Rect cell);

    // Covered pixels [from, to) of one row, u and v those of `from`; false
    // (nothing drawn) when the row's v weight changes too often along it,
    // as it may on a row a hair off upright.
    bool drawRow(const SpriteFrame& frame, uint32_t* row, int targetWidth, int from, int to, int64_t u, int64_t v);

private:
    template <typename T>
    using Buffer = std::vector<T, UnsetAllocator<T>>;

    // The taps and weight of each column from `from`, and how far the u of
    // `from` may move for every column to keep its 1/256 texel.
    struct Columns {
        int from = 0, to = 0;
        int64_t low = 0, high = 0;
        bool held = false;
        Buffer<int32_t> left, right;
        Buffer<uint32_t> weight;  // the u weight twice, in both halves
        Buffer<int32_t> blockBase;  // how each block of eight loads its taps (see makeColumns)
        Buffer<int32_t> wideBase;   // the same for blocks of sixteen
    };
    // A cell row mixed across at every column.
    struct MixedRow {
        int sourceRow = -1;
        int generation = -1;
        int shownFrom = 0, shownTo = 0;  // the columns outside which its alpha is 0 (empty: from > to)
        Buffer<uint32_t> texels;
    };

    void makeColumns(const SpriteFrame& frame, int targetWidth, int from, int to, int64_t u);
    const MixedRow& mixedRow(int sourceRow, int keep);
    void mixAcross(MixedRow& mixed) const;
    void blendDown(uint32_t* out, const uint32_t* upper, const uint32_t* lower, int count, uint32_t weight) const;

    const PixelBuffer& source_;
    Rect cell_;
    uint32_t colour_;
    QuadKernel kernel_;
    Columns columns_;
    int generation_ = 0;
    MixedRow rows_[2];
};

}  // namespace platform::gfx
