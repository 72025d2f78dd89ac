/*
 * Boils a cell of texels down to one 64-bit word per row of tiles, so that a question about a
 * region takes a few ORs and a shift. The constructor chooses the tile sizes, has markRow set the
 * bits row by row, then decides whether the map is worth using. Until that last step mapped_ is
 * false, and both queries answer busy.
 */
#include "platform/gfx/IdleTiles.h"

#include <algorithm>
#include <bit>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform::gfx {

namespace {

// The smallest tile side (a power of two, 4 at least) that cuts `size`
// texels into at most kMostTiles tiles.
int tileShift(int size)
{
    int shift = 2;
    // Rounding up counts a partial last tile: 256 texels make 64 tiles at shift 2, while 257 make
    // 65 and move on to shift 3 with 33.
    while ((size + (1 << shift) - 1) >> shift > IdleTiles::kMostTiles) {
        ++shift;
    }
    return shift;
}

bool hasAvx2()
{
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}

}  // namespace

IdleTiles::IdleTiles(const uint32_t* base, ptrdiff_t stride, int width, int height, uint32_t ceiling)
    : width_(width), height_(height), shiftX_(tileShift(width)), shiftY_(tileShift(height))
{
    // Leaving here also keeps markRow's AVX2 instructions off a processor without them.
    if (!hasAvx2() || width <= 0 || height <= 0) {
        return;
    }
    for (int y = 0; y < height; ++y) {
        markRow(base + static_cast<ptrdiff_t>(y) * stride, y, ceiling);
    }
    const int columns = (width + (1 << shiftX_) - 1) >> shiftX_;
    const int rows = (height + (1 << shiftY_) - 1) >> shiftY_;
    int busyTiles = 0;
    for (int y = 0; y < rows; ++y) {
        busyTiles += std::popcount(busy_[static_cast<size_t>(y)]);
    }
    // A 64 x 64 cell has 256 tiles and keeps its map with up to 192 of them busy.
    mapped_ = busyTiles * 4 <= columns * rows * 3;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void IdleTiles::markRow(const uint32_t* row, int y, uint32_t ceiling)
{
    const __m256i top = _mm256_set1_epi32(static_cast<int>(ceiling));
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    uint64_t tiles = 0;
    for (int x = 0; x < width_; x += 8) {
        const int left = width_ - x;
        // Lanes past the row's end read as 0, which no ceiling is below.
        const __m256i texels =
            left >= 8 ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x))
                      : _mm256_maskload_epi32(reinterpret_cast<const int*>(row + x),
                                              _mm256_cmpgt_epi32(_mm256_set1_epi32(left), lanes));
        // Saturating subtraction leaves a byte nonzero only where the texel's exceeds the
        // ceiling's, so a lane is idle when all four come out 0.
        const __m256i above = _mm256_subs_epu8(texels, top);
        const auto idle = static_cast<unsigned>(
            _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(above, _mm256_setzero_si256()))));
        const unsigned busy = ~idle & 0xFFu;
        if (busy == 0) {
            continue;
        }
        // x is a multiple of 8: its eight texels are two tiles of four, or
        // part of one wider tile.
        if (shiftX_ == 2) {
            tiles |= uint64_t{(busy & 0x0Fu) != 0} << (x >> 2);
            tiles |= uint64_t{(busy & 0xF0u) != 0} << ((x >> 2) + 1);
        } else {
            tiles |= uint64_t{1} << (x >> shiftX_);
        }
    }
    busy_[static_cast<size_t>(y >> shiftY_)] |= tiles;
}
#else
void IdleTiles::markRow(const uint32_t*, int, uint32_t) {}
#endif

namespace {

// Needs a size above 0, which mapped_ guarantees; a range wholly outside the cell falls on its
// nearest edge tile.
int cut(int64_t v, int size) { return static_cast<int>(std::clamp<int64_t>(v, 0, size - 1)); }

}  // namespace

uint64_t IdleTiles::busyColumns(int64_t y0, int64_t y1) const
{
    if (!mapped_) {
        return ~uint64_t{0};
    }
    uint64_t any = 0;
    for (int ty = cut(y0, height_) >> shiftY_, last = cut(y1, height_) >> shiftY_; ty <= last; ++ty) {
        any |= busy_[static_cast<size_t>(ty)];
    }
    return any;
}

// Works by whole tiles: true may come from a texel beside the range, but false means none in it is
// above the ceiling.
bool IdleTiles::busy(int64_t x0, int64_t x1, int64_t y0, int64_t y1) const
{
    if (!mapped_) {
        return true;
    }
    const int tx0 = cut(x0, width_) >> shiftX_, tx1 = cut(x1, width_) >> shiftX_;
    const uint64_t any = busyColumns(y0, y1);
    const int count = tx1 - tx0 + 1;
    // Shifting a 64-bit value by 64 is undefined, so a full row gets its mask apart; tiles 3 to 5
    // give count 3 and mask 7.
    const uint64_t columns = count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
    return ((any >> tx0) & columns) != 0;
}

}  // namespace platform::gfx
