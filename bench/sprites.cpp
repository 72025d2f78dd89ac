// Scaled and turned sprites, each beside its references in this binary:
//   Sprite{Ours,OursAvx2,OursOnePixelAStep,Reference,Sdl,Quad}/<scale x 100>/<turned>:
//     a 128 x 128 glowing jewel (clear corners, soft edge) scaled by a
//     quarter to nine, as the game scales its pictures (a burst swells to
//     six to nine), upright (angle 0, which reaches the sprite as 2 pi less
//     a little) or turned 30 degrees,
//     tinted with half alpha: through our span kernels (the widest the
//     processor runs; then the AVX2 and the one-pixel ones), through the
//     per-pixel reference, through SDL's software renderer
//     (SDL_RenderCopyExF, linear scaling), and as our blended quad of the
//     same picture and place (Pipeline::Sprite), the kernels' other user;
//   Burst{Ours,Reference}/<scale x 100>: the game's bursts (a jewel
//     swelling, a whirlwind's column), mostly opaque pictures tinted white
//     with a fading alpha, upright and magnified: a 128 x 128 jewel opaque
//     to three quarters of its radius, at alpha 0xC8;
//   Gauge{Ours,Kept,Reference,Sdl,Fill}: a gauge's bar, a 1 x 13 texture
//     stretched to 138 pixels (Kept: drawn again from its last draw's runs,
//     as the game's device draws it every frame), against the fill of the
//     same rectangle (a 1 x 1 texture stretched);
//   Strip{Ours,Reference}: an 11 x 1 strip stretched to 132 x 90.
// The ns_per_pixel counters divide by the pixels the sprite covers.
#include "bench/SdlTarget.h"
#include "platform/gfx/Rasterizer.h"
#include "platform/gfx/SpriteFillCache.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

using platform::gfx::Pipeline;
using platform::gfx::PixelBuffer;
using platform::gfx::PixelFormat;
using platform::gfx::QuadKernel;
using platform::gfx::Rasterizer;
using platform::gfx::Rect;
using platform::gfx::SpriteFillCache;
using platform::gfx::SpriteTransform;
using platform::gfx::Vertex;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kSide = 128;
constexpr float kNoTurn = 6.2831852f;      // what angle 0 reaches the sprite as
constexpr float kTurn = 30 * 0.017453292f;  // 30 degrees
constexpr uint32_t kTint = 0x80FFFFFFu;

// A jewel: an opaque middle fading out to clear corners, in noisy colours.
// Its alpha falls from `steepness` at the centre (clamped to 255) to 0 at
// the rim, so the steeper, the further out it stays opaque.
PixelBuffer jewel(double steepness = 400.0, uint32_t seed = 1)
{
    PixelBuffer picture(kSide, kSide, PixelFormat::Argb8888);
    std::mt19937 random(seed);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const double d = std::hypot(x - 63.5, y - 63.5) / 64.0;
            const auto a = static_cast<uint32_t>(std::clamp(steepness * (1.0 - d), 0.0, 255.0));
            picture.row(y)[x] = a << 24 | (random() & 0x00FFFFFFu);
        }
    }
    return picture;
}

// A burst's picture: opaque to three quarters of its radius, then fading
// out to clear corners.
PixelBuffer opaqueJewel() { return jewel(1020.0, 2); }

PixelBuffer solid(int w, int h, uint32_t argb)
{
    PixelBuffer picture(w, h, PixelFormat::Argb8888);
    for (int y = 0; y < h; ++y) {
        std::fill_n(picture.row(y), w, argb);
    }
    return picture;
}

PixelBuffer backBuffer()
{
    PixelBuffer target(kWidth, kHeight, PixelFormat::Xrgb8888);
    Rasterizer::clear(target, 0xFF406080u);
    return target;
}

// The cell's middle on the screen's, scaled and turned about it.
SpriteTransform centred(int w, int h, float scaleX, float scaleY, float rotation)
{
    SpriteTransform t;
    t.scaleX = scaleX;
    t.scaleY = scaleY;
    t.centreX = scaleX * static_cast<float>(w) / 2;
    t.centreY = scaleY * static_cast<float>(h) / 2;
    t.translateX = kWidth / 2.0f - t.centreX;
    t.translateY = kHeight / 2.0f - t.centreY;
    t.rotation = rotation;
    return t;
}

// The pixels a draw covers: those an opaque white cell of the same size
// writes on black.
double coveredBySprite(int w, int h, const SpriteTransform& t)
{
    PixelBuffer target(kWidth, kHeight, PixelFormat::Xrgb8888);
    Rasterizer::clear(target, 0xFF000000u);
    Rasterizer::drawSpriteAffine(solid(w, h, 0xFFFFFFFFu), {0, 0, w, h}, target, t, 0xFFFFFFFFu);
    const std::vector<uint32_t> pixels = target.pixels();
    return static_cast<double>(std::count(pixels.begin(), pixels.end(), 0xFFFFFFFFu));
}

void perPixel(benchmark::State& state, double pixels)
{
    // An inverted rate of pixels / 1e9 reads as nanoseconds per pixel.
    state.counters["ns_per_pixel"] = benchmark::Counter(static_cast<double>(state.iterations()) * pixels / 1e9,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

float scaleOf(const benchmark::State& state) { return static_cast<float>(state.range(0)) / 100.0f; }
float rotationOf(const benchmark::State& state) { return state.range(1) != 0 ? kTurn : kNoTurn; }

void spriteOurs(benchmark::State& state, QuadKernel kernel)
{
    const float scale = scaleOf(state);
    const SpriteTransform t = centred(kSide, kSide, scale, scale, rotationOf(state));
    PixelBuffer target = backBuffer();
    const PixelBuffer picture = jewel();
    for (auto _ : state) {
        Rasterizer::drawSpriteAffine(picture, {0, 0, kSide, kSide}, target, t, kTint, kernel);
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
    perPixel(state, coveredBySprite(kSide, kSide, t));
}

void SpriteOurs(benchmark::State& state) { spriteOurs(state, QuadKernel::WideSpansAvx512); }
void SpriteOursAvx2(benchmark::State& state) { spriteOurs(state, QuadKernel::WideSpans); }
void SpriteOursOnePixelAStep(benchmark::State& state) { spriteOurs(state, QuadKernel::Spans); }
void SpriteReference(benchmark::State& state) { spriteOurs(state, QuadKernel::Reference); }

void burstOurs(benchmark::State& state, QuadKernel kernel)
{
    const float scale = scaleOf(state);
    const SpriteTransform t = centred(kSide, kSide, scale, scale, kNoTurn);
    PixelBuffer target = backBuffer();
    const PixelBuffer picture = opaqueJewel();
    for (auto _ : state) {
        Rasterizer::drawSpriteAffine(picture, {0, 0, kSide, kSide}, target, t, 0xC8FFFFFFu, kernel);
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
    perPixel(state, coveredBySprite(kSide, kSide, t));
}

void BurstOurs(benchmark::State& state) { burstOurs(state, QuadKernel::WideSpansAvx512); }
void BurstReference(benchmark::State& state) { burstOurs(state, QuadKernel::Reference); }

// The same picture as a blended quad over the same place: its corners
// where the sprite's land.
std::array<Vertex, 4> quadOver(float side, float rotation, uint32_t colour)
{
    const float c = std::cos(rotation), s = std::sin(rotation), h = side / 2;
    const float px[4] = {-h, h, -h, h}, py[4] = {-h, -h, h, h};
    const float u[4] = {0, 1, 0, 1}, v[4] = {0, 0, 1, 1};
    std::array<Vertex, 4> quad{};
    for (int i = 0; i < 4; ++i) {
        quad[i] = Vertex{kWidth / 2.0f + px[i] * c - py[i] * s, kHeight / 2.0f + px[i] * s + py[i] * c, 0, 1, colour,
                         u[i], v[i]};
    }
    return quad;
}

void SpriteQuad(benchmark::State& state)
{
    const float scale = scaleOf(state);
    const auto quad = quadOver(kSide * scale, state.range(1) != 0 ? kTurn : 0.0f, kTint);
    PixelBuffer target = backBuffer();
    const PixelBuffer picture = jewel();
    for (auto _ : state) {
        Rasterizer::drawQuad(picture, quad, target, Pipeline::Sprite);
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
    PixelBuffer cover(kWidth, kHeight, PixelFormat::Xrgb8888);
    Rasterizer::clear(cover, 0xFF000000u);
    Rasterizer::drawQuad(solid(kSide, kSide, 0xFFFFFFFFu), quadOver(kSide * scale, state.range(1) != 0 ? kTurn : 0.0f,
                                                                    0xFFFFFFFFu),
                         cover, Pipeline::Sprite);
    const std::vector<uint32_t> pixels = cover.pixels();
    perPixel(state, static_cast<double>(std::count(pixels.begin(), pixels.end(), 0xFFFFFFFFu)));
}

// ---- SDL's software renderer on a surface

// SDL turns clockwise by degrees about a point of the destination rectangle.
void drawSdl(benchmark::State& state, const PixelBuffer& picture, float width, float height, double degrees,
             double pixels)
{
    SdlTarget target(kWidth, kHeight);
    if (!target.ok()) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    SDL_Texture* texture = target.texture(picture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, kTint >> 24);
    SDL_SetRenderDrawColor(target.renderer(), 0x40, 0x60, 0x80, 0xFF);
    SDL_RenderClear(target.renderer());
    const SDL_FRect where{kWidth / 2.0f - width / 2, kHeight / 2.0f - height / 2, width, height};
    for (auto _ : state) {
        SDL_RenderCopyExF(target.renderer(), texture, nullptr, &where, degrees, nullptr, SDL_FLIP_NONE);
        SDL_RenderFlush(target.renderer());
        benchmark::DoNotOptimize(target.pixels());
    }
    perPixel(state, pixels);
}

void SpriteSdl(benchmark::State& state)
{
    const float scale = scaleOf(state);
    const SpriteTransform t = centred(kSide, kSide, scale, scale, rotationOf(state));
    drawSdl(state, jewel(), kSide * scale, kSide * scale, state.range(1) != 0 ? 30.0 : 0.0,
            coveredBySprite(kSide, kSide, t));
}

// With repetitions, the best of them beside the mean and the median: on a
// shared machine the best repetition is the kernel's own cost and the
// median the core's share.
double minimum(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

void spriteScales(benchmark::internal::Benchmark* sprite)
{
    for (int turned : {0, 1}) {
        for (int scale : {25, 50, 100, 150, 200, 230, 300, 460, 500, 600, 900}) {
            sprite->Args({scale, turned});
        }
    }
    sprite->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", minimum);
}

BENCHMARK(SpriteOurs)->Apply(spriteScales);
BENCHMARK(SpriteOursAvx2)->Apply(spriteScales);
BENCHMARK(SpriteOursOnePixelAStep)->Apply(spriteScales);
BENCHMARK(SpriteReference)->Apply(spriteScales);
BENCHMARK(SpriteQuad)->Apply(spriteScales);
BENCHMARK(SpriteSdl)->Apply(spriteScales);
BENCHMARK(BurstOurs)->Arg(200)->Arg(460)->Arg(900)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", minimum);
BENCHMARK(BurstReference)->Arg(200)->Arg(460)->Arg(900)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", minimum);

// ---- sources one texel across

constexpr int kBarHeight = 13;
constexpr float kBarLength = 138;

void gaugeOurs(benchmark::State& state, QuadKernel kernel)
{
    const PixelBuffer bar = solid(1, kBarHeight, 0xFFD03020u);
    const SpriteTransform t = centred(1, kBarHeight, kBarLength, 1, kNoTurn);
    PixelBuffer target = backBuffer();
    for (auto _ : state) {
        Rasterizer::drawSprite(bar, {0, 0, 1, kBarHeight}, target, t, 0xFFFFFFFFu, kernel);
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
    perPixel(state, coveredBySprite(1, kBarHeight, t));
}

void GaugeOurs(benchmark::State& state) { gaugeOurs(state, QuadKernel::WideSpansAvx512); }
void GaugeReference(benchmark::State& state) { gaugeOurs(state, QuadKernel::Reference); }

void GaugeKept(benchmark::State& state)
{
    const PixelBuffer bar = solid(1, kBarHeight, 0xFFD03020u);
    const SpriteTransform t = centred(1, kBarHeight, kBarLength, 1, kNoTurn);
    PixelBuffer target = backBuffer();
    SpriteFillCache kept;
    for (auto _ : state) {
        kept.draw(bar, {0, 0, 1, kBarHeight}, target, t, 0xFFFFFFFFu);
        kept.endFrame();
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
    perPixel(state, coveredBySprite(1, kBarHeight, t));
}

// The same rectangle as a fill: a 1 x 1 texture stretched.
void GaugeFill(benchmark::State& state)
{
    const PixelBuffer dot = solid(1, 1, 0xFFD03020u);
    const SpriteTransform t = centred(1, 1, kBarLength, kBarHeight, kNoTurn);
    PixelBuffer target = backBuffer();
    for (auto _ : state) {
        Rasterizer::drawSprite(dot, {0, 0, 1, 1}, target, t, 0xFFFFFFFFu);
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
    perPixel(state, coveredBySprite(1, 1, t));
}

void GaugeSdl(benchmark::State& state)
{
    const SpriteTransform t = centred(1, kBarHeight, kBarLength, 1, kNoTurn);
    drawSdl(state, solid(1, kBarHeight, 0xFFD03020u), kBarLength, kBarHeight, 0.0,
            coveredBySprite(1, kBarHeight, t));
}

BENCHMARK(GaugeOurs)->ComputeStatistics("min", minimum);
BENCHMARK(GaugeKept)->ComputeStatistics("min", minimum);
BENCHMARK(GaugeReference)->ComputeStatistics("min", minimum);
BENCHMARK(GaugeFill)->ComputeStatistics("min", minimum);
BENCHMARK(GaugeSdl)->ComputeStatistics("min", minimum);

void stripOurs(benchmark::State& state, QuadKernel kernel)
{
    PixelBuffer strip(11, 1, PixelFormat::Argb8888);
    for (int x = 0; x < 11; ++x) {
        strip.row(0)[x] = 0xFF000000u | static_cast<uint32_t>(x * 0x151719);
    }
    const SpriteTransform t = centred(11, 1, 12, 90, kNoTurn);
    PixelBuffer target = backBuffer();
    for (auto _ : state) {
        Rasterizer::drawSprite(strip, {0, 0, 11, 1}, target, t, 0xFFFFFFFFu, kernel);
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
    perPixel(state, coveredBySprite(11, 1, t));
}

void StripOurs(benchmark::State& state) { stripOurs(state, QuadKernel::WideSpansAvx512); }
void StripReference(benchmark::State& state) { stripOurs(state, QuadKernel::Reference); }

BENCHMARK(StripOurs)->ComputeStatistics("min", minimum);
BENCHMARK(StripReference)->ComputeStatistics("min", minimum);

}  // namespace

BENCHMARK_MAIN();
