// The rasterizer paths most of every frame goes through.
#include "platform/gfx/Rasterizer.h"

#include <benchmark/benchmark.h>

using platform::gfx::Pipeline;
using platform::gfx::PixelBuffer;
using platform::gfx::PixelFormat;
using platform::gfx::Rasterizer;

static void ClearBackBuffer(benchmark::State& state)
{
    PixelBuffer target(800, 600, PixelFormat::Xrgb8888);
    for (auto _ : state) {
        Rasterizer::clear(target, 0xFF000000u);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(ClearBackBuffer);

static void CopyWholeSurface(benchmark::State& state)
{
    PixelBuffer source(800, 1100, PixelFormat::Xrgb8888);
    PixelBuffer target(800, 600, PixelFormat::Xrgb8888);
    for (auto _ : state) {
        // The rectangle gives edges, not a size: rows 250 up to 850 make 600 rows, so the piece
        // taken from the 1100-row source fills the target exactly.
        Rasterizer::copyRect(source, {0, 250, 800, 850}, target, {0, 0});
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(CopyWholeSurface);

// A layer of 32-pixel tiles with alpha, as an action stage draws four of.
static void TileLayerSpriteBlits(benchmark::State& state)
{
    PixelBuffer tiles(256, 256, PixelFormat::Argb8888, 1024);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Bit 4 of x splits each 32-pixel tile into 16 clear columns and 16 opaque grey ones,
            // so each blit meets both kinds of pixel in every row.
            tiles.row(y)[x] = (x & 16) != 0 ? 0xFF808080u : 0x00000000u;
        }
    }
    PixelBuffer target(800, 600, PixelFormat::Xrgb8888);
    for (auto _ : state) {
        for (int ty = 0; ty < 20; ++ty) {
            for (int tx = 0; tx < 26; ++tx) {
                // The offset of -8 makes the edge tiles need clipping: column 0 starts at x -8,
                // and column 25 starts at 792 and would end at 824, past the 800-pixel width.
                Rasterizer::blit(tiles, {32, 32, 64, 64}, target, {tx * 32 - 8, ty * 32 - 8}, Pipeline::Sprite,
                                 0xFFFFFFFFu);
            }
        }
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(TileLayerSpriteBlits);

BENCHMARK_MAIN();
