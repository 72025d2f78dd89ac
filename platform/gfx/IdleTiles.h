#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::gfx {

// Which tiles of a texture's cell hold a texel that brings something to the
// pixels it is drawn over: a texel with a byte above the ceiling's byte of
// the same channel. The cell is cut into at most 64 x 64 tiles of at least
// 4 x 4 texels, one bit a tile. Effects keep most of their area black or
// clear (a glow's corners, the gap inside a ring), and a span whose taps
// fall only in idle tiles needs neither its taps read nor its blend.
class IdleTiles {
public:
    static constexpr int kMostTiles = 64;  // on each axis

    // No tiles: every part of the cell counts as busy.
    IdleTiles() = default;
    // The cell `width` x `height` texels from `base`, rows `stride` texels
    // apart. A map is kept only where the processor has AVX2 (it reads the
    // cell eight texels at a time) and where a quarter of the tiles or more
    // are idle (otherwise looking costs more than it saves).
    IdleTiles(const uint32_t* base, ptrdiff_t stride, int width, int height, uint32_t ceiling);

    bool mapped() const { return mapped_; }
    // Whether any texel of columns x0..x1 and rows y0..y1 (each range cut
    // to the cell) is above the ceiling. Always true without a map.
    bool busy(int64_t x0, int64_t x1, int64_t y0, int64_t y1) const;
    // The busy tiles of the tile columns in rows y0..y1 (cut to the cell),
    // bit x for tile column x; every column without a map.
    uint64_t busyColumns(int64_t y0, int64_t y1) const;
    // The texels tile column x spans, [first, last] (last cut to the cell).
    int firstTexel(int column) const { return column << shiftX_; }
    int lastTexel(int column) const { return std::min(((column + 1) << shiftX_) - 1, width_ - 1); }
    int shiftX() const { return shiftX_; }
    int columns() const { return (width_ + (1 << shiftX_) - 1) >> shiftX_; }

private:
    void markRow(const uint32_t* row, int y, uint32_t ceiling);

    int width_ = 0, height_ = 0;
    int shiftX_ = 2, shiftY_ = 2;
    bool mapped_ = false;
    // Bit x of entry y: tile (x, y) holds a busy texel.
    std::array<uint64_t, kMostTiles> busy_{};
};

}  // namespace platform::gfx
