#include "platform/gfx/SpriteSpans.h"

#include "platform/gfx/MagnifiedRows.h"
#include "platform/gfx/Rasterizer.h"
#include "platform/gfx/SpriteFrame.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace platform::gfx {

namespace {

constexpr int64_t kHalfSub = int64_t{1} << 23;  // half a 1/256 texel in 32.32
// A row of one-colour runs is filled run by run when its runs are this long
// on average; shorter ones cost more in set-up than the kernels take.
constexpr int kRunLength = 16;
// Rows shorter than this are drawn by the kernels rather than copied.
constexpr int kCopyLength = 16;

// A 32.32 coordinate in the kernels' units: 2^-32 of a 1/256 texel, with
// the half that rounds to nearest added, so that the whole part is the
// coordinate's 1/256 texel.
int64_t kernelCoordinate(int64_t fixed) { return static_cast<int64_t>(static_cast<uint64_t>(fixed + kHalfSub) << 8); }
int64_t kernelStep(int64_t step) { return static_cast<int64_t>(static_cast<uint64_t>(step) << 8); }

// The cell's sample at 32.32 coordinates (u, v) of a covered pixel, which
// lie within the cell, far inside 32 bits in 1/256 texel.
uint32_t sampleAt(const QuadSpans::Cell& cell, int64_t u, int64_t v)
{
    const auto su = static_cast<int32_t>(SpriteFrame::toSub(u));
    const auto sv = static_cast<int32_t>(SpriteFrame::toSub(v));
    return cell.linear ? cell.sample<true>(su, sv) : cell.sample<false>(su, sv);
}

}  // namespace

SpriteSpans::SpriteSpans(const PixelBuffer& source, Rect cell, uint32_t colour, QuadKernel kernel, SpriteFills* fills)
    : source_(source), cell_(cell), colour_(colour), kernel_(kernel), fills_(fills)
{
}

void SpriteSpans::draw(const SpriteFrame& frame, PixelBuffer& target) const
{
    if ((colour_ >> 24) == 0) {
        if (fills_ != nullptr) {
            fills_->whole = false;  // what is not drawn is not known either
        }
        return;  // every source alpha is 0: nothing is written
    }
    const bool oneAcross = cell_.width() == 1 || cell_.height() == 1;
    const int64_t du = frame.du(), dv = frame.dv();
    const QuadSpans::Cell cell = kernelCell(frame);

    // A source one texel across is nearly always drawn by its fills and row
    // copies: the kernels and the magnified rows are made for the first row
    // that needs them, not for every draw.
    std::optional<QuadSpans> kernels;
    std::optional<MagnifiedRows> magnified;
    bool magnifiedTried = false;
    QuadSpans::Span batch[SpriteFrame::kRowsAtOnce];
    int batched = 0;
    RowCopy copy;
    const auto drawBatch = [&] {
        if (batched == 0) {
            return;
        }
        if (!kernels) {
            kernels.emplace(cell, Pipeline::Sprite, colour_, kernel_);
        }
        kernels->drawSpans(batch, batched);
        batched = 0;
    };
    const auto drawRow = [&](const SpriteFrame::CoveredRow& row) {
        if (oneAcross && fillRuns(frame, cell, target, row.y, row.from, row.to, row.u, row.v)) {
            return;
        }
        if (fills_ != nullptr) {
            fills_->whole = false;
        }
        if (oneAcross && copyRow(frame, cell, copy, target, row.y, row.from, row.to, row.u, row.v)) {
            return;
        }
        uint32_t* out = target.row(row.y);
        if (!magnifiedTried) {
            magnifiedTried = true;
            if (MagnifiedRows::suits(frame, cell_)) {
                magnified.emplace(source_, cell_, colour_, kernel_);
            }
        }
        if (magnified && magnified->drawRow(frame, out, target.width(), row.from, row.to, row.u, row.v)) {
            return;
        }
        QuadSpans::Span& span = batch[batched++];
        span.out = out + row.from;
        span.count = row.to - row.from;
        span.u = kernelCoordinate(row.u);
        span.du = kernelStep(du);
        span.v = kernelCoordinate(row.v);
        span.dv = kernelStep(dv);
        // Field by field: clearing the whole span first costs more than
        // the rest of its row's set-up.
        for (int i = 0; i < 3; ++i) {
            span.edge[i] = span.edgeStep[i] = 0;
        }
        span.area = 0;
        span.uv = nullptr;
        if (batched == SpriteFrame::kRowsAtOnce) {
            drawBatch();
        }
    };

    const int y1 = frame.endRow(target.height());
    SpriteFrame::CoveredRow rows[SpriteFrame::kRowsAtOnce];
    for (int y = frame.firstRow(); y < y1; y += SpriteFrame::kRowsAtOnce) {
        const int held = frame.coveredRows(y, y1 - y, target.width(), rows);
        for (int i = 0; i < held; ++i) {
            drawRow(rows[i]);
        }
        drawBatch();
    }
}

QuadSpans::Cell SpriteSpans::kernelCell(const SpriteFrame& frame) const
{
    QuadSpans::Cell cell;
    cell.base = source_.row(cell_.top) + cell_.left;
    // A cell one texel high reads its one row as the row below too.
    cell.stride = cell_.height() == 1 ? 0 : source_.pitch() / 4;
    cell.lastX = cell_.width() - 1;
    cell.lastY = cell_.height() - 1;
    cell.linear = frame.linear();
    return cell;
}

bool SpriteSpans::fillRuns(const SpriteFrame& frame, const QuadSpans::Cell& cell, PixelBuffer& target, int y,
                           int from, int to, int64_t u, int64_t v) const
{
    const int count = to - from;
    // The coordinate the colour follows: v for a cell one texel wide, u for
    // one a texel high; a single texel has one colour wherever it is read.
    const bool single = cell_.width() == 1 && cell_.height() == 1;
    const bool alongV = cell_.width() == 1;
    const int64_t first = alongV ? v : u, step = alongV ? frame.dv() : frame.du();
    // A bilinear sample changes with the coordinate's 1/256 texel, a point
    // sample with its texel.
    const int shift = frame.linear() ? 24 : 32;
    const auto sampleIndex = [shift](int64_t fixed) { return (fixed + kHalfSub) >> shift; };
    const int64_t runs = single ? 1 : std::llabs(sampleIndex(first + step * (count - 1)) - sampleIndex(first)) + 1;
    if (runs * kRunLength > count) {
        return false;
    }
    int k = 0;
    while (k < count) {
        int end = count;
        if (runs > 1) {
            const int64_t index = sampleIndex(first + step * k);
            int64_t runFrom, runTo;
            linearRange(first, step, count, (index << shift) - kHalfSub, ((index + 1) << shift) - kHalfSub, runFrom,
                        runTo);
            end = std::max(k + 1, static_cast<int>(runTo));
        }
        const uint32_t texel = sampleAt(cell, u + k * frame.du(), v + k * frame.dv());
        Rasterizer::blendSpan(target.row(y) + from + k, end - k, texel, colour_);
        if (fills_ != nullptr) {
            fills_->add(y, from + k, end - k, texel);
        }
        k = end;
    }
    return true;
}

bool SpriteSpans::copyRow(const SpriteFrame& frame, const QuadSpans::Cell& cell, RowCopy& copy, PixelBuffer& target,
                          int y, int from, int to, int64_t u, int64_t v) const
{
    const int count = to - from;
    if (!copy.worthIt || count < kCopyLength) {
        return false;
    }
    const bool alongV = cell_.width() == 1;
    const int64_t key = alongV ? v : u, step = alongV ? frame.dv() : frame.du();
    if (copy.held && copy.from == from && copy.to == to && key >= copy.low && key < copy.high) {
        copy.reused = true;
    } else {
        if (copy.held && !copy.reused) {
            copy.worthIt = false;  // the last copy served only its own row
            return false;
        }
        if (copy.texels.width() < target.width()) {
            copy.texels = PixelBuffer(target.width(), 1, PixelFormat::Argb8888);
        }
        // A sample changes where the coordinate's 1/256 texel (bilinear) or
        // texel (point) does: the row reads the same texels while every
        // pixel's coordinate keeps within its own one.
        const int shift = frame.linear() ? 24 : 32;
        const int64_t unit = int64_t{1} << shift;
        int64_t nearest = unit, farthest = -1;
        uint32_t* texels = copy.texels.row(0);
        for (int k = 0; k < count; ++k) {
            texels[k] = sampleAt(cell, u + k * frame.du(), v + k * frame.dv());
            const int64_t within = (key + k * step + kHalfSub) & (unit - 1);
            nearest = std::min(nearest, within);
            farthest = std::max(farthest, within);
        }
        copy.from = from;
        copy.to = to;
        copy.low = key - nearest;
        copy.high = key + (unit - farthest);
        copy.held = true;
        copy.reused = false;
    }
    Rasterizer::blit(copy.texels, {0, 0, count, 1}, target, {from, y}, Pipeline::Sprite, colour_);
    return true;
}

}  // namespace platform::gfx
