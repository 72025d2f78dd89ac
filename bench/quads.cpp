// The blended quads of the effects and the full-screen passes, each beside
// its reference in this binary:
//   Quad{Add,Alpha,Subtract}/{64,290}: one turned quad (magnified at 290,
//     minified at 64) through our span kernels (the widest the processor
//     runs; then the AVX2 and the one-pixel ones), through the per-pixel
//     reference kernel, and through
//     SDL's software renderer drawing the same textured geometry
//     (SDL_RenderGeometry; SDL has no subtractive mode there, so its
//     "subtract" is the modulating mode, the nearest it has);
//   QuadAddBurst{Upright,Turned,Reference}/349: a burst (a bright ring and
//     core on black, as the bosses' hit sparks) magnified 2.7 times,
//     additive: black adds nothing, so the kernels leave out the blocks
//     whose taps are all black;
//   Clear against a memset of the back buffer, Fade (one half-transparent
//   full-screen fill) against a memcpy of it.
// The ns_per_pixel counters divide by the pixels the quad covers.
#include "bench/SdlTarget.h"
#include "platform/gfx/Rasterizer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using platform::gfx::Pipeline;
using platform::gfx::PixelBuffer;
using platform::gfx::PixelFormat;
using platform::gfx::QuadKernel;
using platform::gfx::Rasterizer;
using platform::gfx::SpriteTransform;
using platform::gfx::Vertex;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kTextureSide = 128;
constexpr float kTurn = 0.5236f;  // 30 degrees

enum Mode { Add, Alpha, Subtract };

// A glow: bright in the middle, fading out, with a noisy colour.
PixelBuffer effectTexture()
{
    PixelBuffer texture(kTextureSide, kTextureSide, PixelFormat::Argb8888);
    std::mt19937 random(1);
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x) {
            const double d = std::hypot(x - 63.5, y - 63.5) / 64.0;
            const auto a = static_cast<uint32_t>(std::clamp(255.0 * (1.0 - d), 0.0, 255.0));
            texture.row(y)[x] = a << 24 | (random() & 0x00FFFFFFu);
        }
    }
    return texture;
}

// A burst: a bright ring and a bright core on black, as the bosses' burst
// effects are (additive, so black adds nothing).
PixelBuffer burstTexture()
{
    PixelBuffer texture(kTextureSide, kTextureSide, PixelFormat::Argb8888);
    std::mt19937 random(2);
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x) {
            const double d = std::hypot(x - 63.5, y - 63.5) / 64.0;
            const bool lit = (d > 0.55 && d < 0.85) || d < 0.3;
            texture.row(y)[x] = 0xFF000000u | (lit ? random() & 0x00FFFFFFu : 0u);
        }
    }
    return texture;
}

PixelBuffer backBuffer()
{
    PixelBuffer target(kWidth, kHeight, PixelFormat::Xrgb8888);
    Rasterizer::clear(target, 0xFF406080u);
    return target;
}

// The quad's corners (strip order) with the whole texture on them.
std::array<Vertex, 4> corners(float side, uint32_t colour)
{
    const float c = std::cos(kTurn), s = std::sin(kTurn), h = side / 2;
    const float px[4] = {-h, h, -h, h}, py[4] = {-h, -h, h, h};
    const float u[4] = {0, 1, 0, 1}, v[4] = {0, 0, 1, 1};
    std::array<Vertex, 4> quad{};
    for (int i = 0; i < 4; ++i) {
        quad[i] = Vertex{400 + px[i] * c - py[i] * s, 300 + px[i] * s + py[i] * c, 0, 1, colour, u[i], v[i]};
    }
    return quad;
}

Pipeline pipelineOf(Mode mode)
{
    return mode == Add ? Pipeline::Add : mode == Alpha ? Pipeline::AlphaLinear : Pipeline::Subtract;
}

void perPixel(benchmark::State& state, double side)
{
    // An inverted rate of pixels / 1e9 reads as nanoseconds per pixel.
    state.counters["ns_per_pixel"] = benchmark::Counter(static_cast<double>(state.iterations()) * side * side / 1e9,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void quadOurs(benchmark::State& state, Mode mode, QuadKernel kernel)
{
    const auto side = static_cast<float>(state.range(0));
    PixelBuffer target = backBuffer();
    const PixelBuffer texture = effectTexture();
    const auto quad = corners(side, 0xC0FFFFFFu);
    for (auto _ : state) {
        Rasterizer::drawQuad(texture, quad, target, pipelineOf(mode), kernel);
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
    perPixel(state, side);
}

// ---- SDL's software renderer on a surface

void quadSdl(benchmark::State& state, Mode mode)
{
    const auto side = static_cast<float>(state.range(0));
    SdlTarget target(kWidth, kHeight);
    if (!target.ok()) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    const SDL_BlendMode blend = mode == Add ? SDL_BLENDMODE_ADD : mode == Alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_MOD;
    SDL_Texture* texture = target.texture(effectTexture(), blend);
    SDL_SetRenderDrawColor(target.renderer(), 0x40, 0x60, 0x80, 0xFF);
    SDL_RenderClear(target.renderer());
    std::array<SDL_Vertex, 4> vertices{};
    const auto quad = corners(side, 0xC0FFFFFFu);
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = {quad[i].x, quad[i].y};
        vertices[i].color = {0xFF, 0xFF, 0xFF, 0xC0};
        vertices[i].tex_coord = {quad[i].u, quad[i].v};
    }
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    for (auto _ : state) {
        SDL_RenderGeometry(target.renderer(), texture, vertices.data(), 4, indices, 6);
        SDL_RenderFlush(target.renderer());
        benchmark::DoNotOptimize(target.pixels());
    }
    perPixel(state, side);
}

// With repetitions, the best of them beside the mean and the median: on a
// shared machine whose other tenants take turns on this core's pipes, the
// best repetition is the kernel's own cost and the median the core's share.
double minimum(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

void quadSizes(benchmark::internal::Benchmark* quad)
{
    quad->Arg(64)->Arg(290)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", minimum);
}

#define MORVA_QUAD_BENCHMARKS(MODE)                                                                            \
    void Quad##MODE##Ours(benchmark::State& state) { quadOurs(state, MODE, QuadKernel::WideSpansAvx512); }     \
    void Quad##MODE##OursAvx2(benchmark::State& state) { quadOurs(state, MODE, QuadKernel::WideSpans); }       \
    void Quad##MODE##OursOnePixelAStep(benchmark::State& state) { quadOurs(state, MODE, QuadKernel::Spans); }  \
    void Quad##MODE##Reference(benchmark::State& state) { quadOurs(state, MODE, QuadKernel::Reference); }      \
    void Quad##MODE##Sdl(benchmark::State& state) { quadSdl(state, MODE); }                                    \
    BENCHMARK(Quad##MODE##Ours)->Apply(quadSizes);                                                             \
    BENCHMARK(Quad##MODE##OursAvx2)->Apply(quadSizes);                                                         \
    BENCHMARK(Quad##MODE##OursOnePixelAStep)->Apply(quadSizes);                                                \
    BENCHMARK(Quad##MODE##Reference)->Apply(quadSizes);                                                        \
    BENCHMARK(Quad##MODE##Sdl)->Apply(quadSizes);

MORVA_QUAD_BENCHMARKS(Add)
MORVA_QUAD_BENCHMARKS(Alpha)
MORVA_QUAD_BENCHMARKS(Subtract)

// The burst magnified 2.7 times, upright and turned, additive.
void burstOurs(benchmark::State& state, float turn, QuadKernel kernel)
{
    const auto side = static_cast<float>(state.range(0));
    PixelBuffer target = backBuffer();
    const PixelBuffer texture = burstTexture();
    auto quad = corners(side, 0xC0FFFFFFu);
    if (turn == 0.0f) {
        const float h = side / 2;
        const float px[4] = {-h, h, -h, h}, py[4] = {-h, -h, h, h};
        for (int i = 0; i < 4; ++i) {
            quad[i].x = 400 + px[i];
            quad[i].y = 300 + py[i];
        }
    }
    for (auto _ : state) {
        Rasterizer::drawQuad(texture, quad, target, Pipeline::Add, kernel);
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
    perPixel(state, side);
}

void QuadAddBurstUpright(benchmark::State& state) { burstOurs(state, 0.0f, QuadKernel::WideSpansAvx512); }
void QuadAddBurstTurned(benchmark::State& state) { burstOurs(state, kTurn, QuadKernel::WideSpansAvx512); }
void QuadAddBurstReference(benchmark::State& state) { burstOurs(state, 0.0f, QuadKernel::Reference); }
BENCHMARK(QuadAddBurstUpright)->Arg(349)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", minimum);
BENCHMARK(QuadAddBurstTurned)->Arg(349)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", minimum);
BENCHMARK(QuadAddBurstReference)->Arg(349)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", minimum);

// ---- full-screen passes

void Clear(benchmark::State& state)
{
    PixelBuffer target = backBuffer();
    uint32_t colour = 0;
    for (auto _ : state) {
        Rasterizer::clear(target, colour++);
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Clear)->Unit(benchmark::kMicrosecond);

void ClearMemset(benchmark::State& state)
{
    PixelBuffer target = backBuffer();
    int value = 0;
    for (auto _ : state) {
        std::memset(target.bits(), value++ & 0xFF, static_cast<size_t>(target.pitch()) * kHeight);
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ClearMemset)->Unit(benchmark::kMicrosecond);

// The half-transparent black a scene fades through, over the whole screen.
void Fade(benchmark::State& state)
{
    PixelBuffer target = backBuffer();
    PixelBuffer dot(1, 1, PixelFormat::Argb8888);
    dot.row(0)[0] = 0xFF000000u;
    SpriteTransform t;
    t.rotation = 6.2831852f;
    t.scaleX = kWidth;
    t.scaleY = kHeight;
    for (auto _ : state) {
        Rasterizer::drawSprite(dot, {0, 0, 1, 1}, target, t, 0x80FFFFFFu);
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Fade)->Unit(benchmark::kMicrosecond);

void FadeMemcpy(benchmark::State& state)
{
    PixelBuffer target = backBuffer();
    const PixelBuffer source = backBuffer();
    for (auto _ : state) {
        std::memcpy(target.bits(), source.bits(), static_cast<size_t>(target.pitch()) * kHeight);
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FadeMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
