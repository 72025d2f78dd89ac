// The map of a cell's idle tiles: never idle where a texel is above the
// ceiling (the kernels would skip pixels that change), idle where the cell
// is.
#include "platform/gfx/IdleTiles.h"
#include "platform/gfx/PixelBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using platform::gfx::IdleTiles;
using platform::gfx::PixelBuffer;
using platform::gfx::PixelFormat;

namespace {

// Black with a few lit texels, in a buffer whose rows are padded.
PixelBuffer sparse(int w, int h, uint32_t seed)
{
    PixelBuffer b(w, h, PixelFormat::Argb8888, (w * 4 + 60) / 64 * 64);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            b.row(y)[x] = random() % 29 == 0 ? 0x01000000u * (random() % 256) | (random() % 6) << (8 * (random() % 3)) : 0;
        }
    }
    return b;
}

bool anyAbove(const PixelBuffer& b, int x0, int x1, int y0, int y1, uint32_t ceiling)
{
    for (int y = std::max(y0, 0); y <= std::min(y1, b.height() - 1); ++y) {
        for (int x = std::max(x0, 0); x <= std::min(x1, b.width() - 1); ++x) {
            for (int shift = 0; shift < 32; shift += 8) {
                if ((b.at(x, y) >> shift & 0xFFu) > (ceiling >> shift & 0xFFu)) {
                    return true;
                }
            }
        }
    }
    return false;
}

TEST(IdleTiles, ABusyTexelIsNeverInAnIdleTile)
{
    if (!__builtin_cpu_supports("avx2")) {
        GTEST_SKIP() << "the map is kept only with AVX2";
    }
    // Cells of every width around the eight-texel reads, and ones cut into
    // tiles wider than four.
    const int sizes[][2] = {{40, 36}, {13, 11}, {128, 128}, {9, 300}, {1024, 64}, {300, 7}};
    const uint32_t ceilings[] = {0xFF000000u, 0xFF020202u, 0x04FFFFFFu, 0xFF040404u};
    std::mt19937 random(5);
    for (const auto& size : sizes) {
        const PixelBuffer picture = sparse(size[0], size[1], static_cast<uint32_t>(size[0] * 31 + size[1]));
        for (const uint32_t ceiling : ceilings) {
            const IdleTiles tiles(picture.row(0), picture.pitch() / 4, picture.width(), picture.height(), ceiling);
            for (int i = 0; i < 400 && tiles.mapped(); ++i) {
                const int x0 = static_cast<int>(random() % (size[0] + 8)) - 4;
                const int y0 = static_cast<int>(random() % (size[1] + 8)) - 4;
                const int x1 = x0 + static_cast<int>(random() % 12), y1 = y0 + static_cast<int>(random() % 12);
                if (anyAbove(picture, std::max(x0, 0), x1, std::max(y0, 0), y1, ceiling)) {
                    ASSERT_TRUE(tiles.busy(x0, x1, y0, y1))
                        << size[0] << "x" << size[1] << " ceiling " << std::hex << ceiling << ": " << std::dec << x0
                        << ".." << x1 << ", " << y0 << ".." << y1;
                }
            }
        }
    }
}

TEST(IdleTiles, FarFromItsOneLitTexelACellIsIdle)
{
    if (!__builtin_cpu_supports("avx2")) {
        GTEST_SKIP() << "the map is kept only with AVX2";
    }
    PixelBuffer picture(64, 64, PixelFormat::Argb8888);
    picture.row(40)[21] = 0x00000100u;
    const IdleTiles tiles(picture.row(0), picture.pitch() / 4, 64, 64, 0xFF000000u);
    ASSERT_TRUE(tiles.mapped());
    EXPECT_TRUE(tiles.busy(21, 21, 40, 40));
    EXPECT_TRUE(tiles.busy(-5, 70, 30, 45));
    EXPECT_FALSE(tiles.busy(0, 15, 0, 63));
    EXPECT_FALSE(tiles.busy(0, 63, 44, 70));
    // Under a ceiling the texel does not pass, nothing is busy.
    const IdleTiles faint(picture.row(0), picture.pitch() / 4, 64, 64, 0xFF010101u);
    EXPECT_FALSE(faint.busy(0, 63, 0, 63));
}

// Where most tiles are busy, looking costs more than it saves: no map, and
// every part counts as busy.
TEST(IdleTiles, ABusyCellKeepsNoMap)
{
    PixelBuffer picture(32, 32, PixelFormat::Argb8888);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            picture.row(y)[x] = (x + y) % 3 == 0 ? 0x00FFFFFFu : 0;
        }
    }
    const IdleTiles tiles(picture.row(0), picture.pitch() / 4, 32, 32, 0xFF000000u);
    EXPECT_FALSE(tiles.mapped());
    EXPECT_TRUE(tiles.busy(0, 0, 0, 0));
}

}  // namespace
