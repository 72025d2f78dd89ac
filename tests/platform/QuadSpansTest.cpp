// The span kernels of the quad pipelines against the per-pixel reference:
// every quad of a table and a few hundred random ones, through every
// pipeline and colour, must give identical pixels.
#include "platform/gfx/Rasterizer.h"
#include "tests/support/KernelPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

using platform::gfx::Pipeline;
using platform::gfx::PixelBuffer;
using platform::gfx::PixelFormat;
using platform::gfx::QuadKernel;
using platform::gfx::QuadSpans;
using platform::gfx::Rasterizer;
using platform::gfx::Vertex;
using morva::test::firstDifference;
using morva::test::mottled;
using morva::test::withClearPatches;
using morva::test::withFaintPatches;

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 80;

PixelBuffer backdrop(PixelFormat format) { return morva::test::randomBackdrop(kWidth, kHeight, format); }

struct Quad {
    std::string name;
    std::array<Vertex, 4> corners;
};

Vertex corner(float x, float y, float u, float v) { return Vertex{x, y, 0, 1, 0xFFFFFFFFu, u, v}; }

// A rectangle w x h centred on (cx, cy), turned by `radians`, with the
// texture coordinates of its four corners in strip order.
Quad turned(std::string name, float cx, float cy, float w, float h, float radians,
            std::array<std::array<float, 2>, 4> uv = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}})
{
    const float c = std::cos(radians), s = std::sin(radians);
    const float px[4] = {-w / 2, w / 2, -w / 2, w / 2}, py[4] = {-h / 2, -h / 2, h / 2, h / 2};
    Quad quad{std::move(name), {}};
    for (int i = 0; i < 4; ++i) {
        quad.corners[i] = corner(cx + px[i] * c - py[i] * s, cy + px[i] * s + py[i] * c, uv[i][0], uv[i][1]);
    }
    return quad;
}

std::vector<Quad> quadTable()
{
    const std::array<std::array<float, 2>, 4> mirrored = {{{1, 0}, {0, 0}, {1, 1}, {0, 1}}};
    const std::array<std::array<float, 2>, 4> flipped = {{{0, 1}, {1, 1}, {0, 0}, {1, 0}}};
    const std::array<std::array<float, 2>, 4> quarterTurn = {{{0, 1}, {0, 0}, {1, 1}, {1, 0}}};
    const std::array<std::array<float, 2>, 4> cell = {{{0.25f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0.5f, 0.75f}}};
    return {
        turned("whole pixels", 40, 30, 20, 14, 0),
        turned("edges on pixel centres", 40.5f, 30.5f, 21, 15, 0),
        turned("quarter pixel", 40.25f, 30.75f, 33.5f, 17.25f, 0),
        turned("magnified turned", 48, 40, 60, 44, 0.5236f),
        turned("minified turned", 48, 40, 9, 7, -0.3f),
        turned("upright turned", 48, 40, 50, 30, 1.5708f),
        turned("half turn", 48, 40, 50, 30, 3.14159f),
        turned("horizontal sliver", 48, 40, 70, 0.3f, 0.01f),
        turned("vertical sliver", 48, 40, 0.02f, 60, 0),
        turned("diagonal sliver", 48, 40, 90, 0.6f, 0.7f),
        turned("partly off the left and top", 5, 4, 40, 30, 0.2f),
        turned("partly off the right and bottom", 90, 76, 40, 30, -0.4f),
        turned("wholly off screen", -60, 40, 30, 30, 0.3f),
        turned("covering the screen", 48, 40, 300, 300, 0.1f),
        turned("mirrored coordinates", 40, 30, 40, 30, 0.3f, mirrored),
        turned("flipped coordinates", 40, 30, 40, 30, -0.2f, flipped),
        turned("turned coordinates", 40, 30, 40, 30, 0.0f, quarterTurn),
        turned("a cell of a sheet", 50, 35, 47, 39, 0.9f, cell),
        turned("far off screen", 4e5f, 3e5f, 100, 100, 0.5f),
        turned("coordinates beyond the fixed point", 48, 40, 60, 50, 0.2f, {{{0, 0}, {2000, 0}, {0, 2000}, {2000, 2000}}}),
    };
}

// Quads with random size, turn, position and coordinates.
std::vector<Quad> randomQuads()
{
    std::mt19937 random(35);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Quad> quads;
    for (int i = 0; i < 100; ++i) {
        const float u0 = unit(random) * 0.5f, v0 = unit(random) * 0.5f;
        const float u1 = u0 + unit(random) * 0.5f + 0.01f, v1 = v0 + unit(random) * 0.5f + 0.01f;
        const std::array<std::array<float, 2>, 4> uv = {{{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}}};
        quads.push_back(turned("random " + std::to_string(i), unit(random) * 120 - 12, unit(random) * 100 - 10,
                               unit(random) * 80 + 0.5f, unit(random) * 80 + 0.5f, unit(random) * 6.3f, uv));
    }
    return quads;
}

const Pipeline kPipelines[] = {Pipeline::Sprite, Pipeline::AlphaLinear, Pipeline::AlphaPoint, Pipeline::Add,
                               Pipeline::Subtract, Pipeline::Opaque, Pipeline::Copy};
const uint32_t kColours[] = {0xFFFFFFFFu, 0x00FFFFFFu, 0x80FFFFFFu, 0xFF40C080u, 0x3390A0F0u};

struct KernelCase {
    std::string name;
    QuadKernel kernel;
};

class QuadSpansMatch : public ::testing::TestWithParam<KernelCase> {
protected:
    // Every pipeline and colour of one quad on `texture`: the kernel's
    // pixels must be the reference's.
    void expectSame(const PixelBuffer& texture, const Quad& quad, PixelFormat format,
                    std::span<const uint32_t> colours = kColours)
    {
        const PixelBuffer start = backdrop(format);
        for (Pipeline pipeline : kPipelines) {
            for (uint32_t colour : colours) {
                std::array<Vertex, 4> corners = quad.corners;
                for (Vertex& v : corners) {
                    v.diffuse = colour;
                }
                PixelBuffer expected = start;
                PixelBuffer actual = start;
                Rasterizer::drawQuad(texture, corners, expected, pipeline, QuadKernel::Reference);
                Rasterizer::drawQuad(texture, corners, actual, pipeline, GetParam().kernel);
                const std::string difference = firstDifference(expected, actual);
                ASSERT_TRUE(difference.empty()) << quad.name << ", pipeline " << static_cast<int>(pipeline)
                                                << ", colour " << std::hex << colour << ": " << difference;
            }
        }
    }
};

TEST_P(QuadSpansMatch, TheTableOfQuads)
{
    const PixelBuffer magnify = mottled(13, 11, 1);
    const PixelBuffer minify = mottled(200, 170, 2);
    for (const Quad& quad : quadTable()) {
        expectSame(magnify, quad, PixelFormat::Xrgb8888);
        expectSame(minify, quad, PixelFormat::Xrgb8888);
    }
}

// A texture's alpha-0 texels keep the destination's own alpha byte.
TEST_P(QuadSpansMatch, OnATextureTarget)
{
    const PixelBuffer texture = mottled(13, 11, 3);
    for (const Quad& quad : quadTable()) {
        expectSame(texture, quad, PixelFormat::Argb8888);
    }
}

// Where a picture is clear, a blend over leaves the destination as it was,
// its alpha byte too; the other pipelines still draw the clear texels'
// colours.
TEST_P(QuadSpansMatch, ClearPatches)
{
    const PixelBuffer texture = withClearPatches(mottled(40, 36, 8));
    for (const Quad& quad : quadTable()) {
        expectSame(texture, quad, PixelFormat::Argb8888);
        expectSame(texture, quad, PixelFormat::Xrgb8888);
    }
}

// Where a picture is black or faint, a blend over, an addition and a
// subtraction bring some blocks of pixels nothing (the alpha of the colour
// decides how faint is nothing): those are left as they were or only made
// opaque, the others drawn. Upright quads read their taps along one texel
// row; mirrored ones walk it backwards.
TEST_P(QuadSpansMatch, FaintAndBlackPatches)
{
    const PixelBuffer texture = withFaintPatches(mottled(40, 36, 9));
    std::vector<Quad> quads = quadTable();
    const std::array<std::array<float, 2>, 4> mirrored = {{{1, 0}, {0, 0}, {1, 1}, {0, 1}}};
    const std::array<std::array<float, 2>, 4> flipped = {{{0, 1}, {1, 1}, {0, 0}, {1, 0}}};
    quads.push_back(turned("upright 2.7 times", 48, 40, 108, 97.2f, 0));
    quads.push_back(turned("upright at a fraction", 47.3f, 41.6f, 90.5f, 70.25f, 0));
    quads.push_back(turned("upright mirrored", 48, 40, 108, 97.2f, 0, mirrored));
    quads.push_back(turned("upright flipped", 48, 40, 80, 72, 0, flipped));
    quads.push_back(turned("upright off the left", 8, 40, 120, 108, 0));
    quads.push_back(turned("upright 9 times", 48, 40, 360, 324, 0));
    const uint32_t colours[] = {0xFFFFFFFFu, 0x80FFFFFFu, 0x3390A0F0u, 0x1EFFFFFFu, 0x0F80FF40u, 0x01FFFFFFu};
    for (const Quad& quad : quads) {
        expectSame(texture, quad, PixelFormat::Xrgb8888, colours);
        expectSame(texture, quad, PixelFormat::Argb8888, colours);
    }
}

TEST_P(QuadSpansMatch, RandomQuads)
{
    const PixelBuffer small = mottled(16, 16, 4);
    const PixelBuffer large = mottled(150, 150, 5);
    const uint32_t colours[] = {0xFFFFFFFFu, 0x3390A0F0u};
    for (const Quad& quad : randomQuads()) {
        expectSame(small, quad, PixelFormat::Xrgb8888, colours);
        expectSame(large, quad, PixelFormat::Xrgb8888, colours);
    }
}

// Coordinates that fall exactly halfway between two 1/256 texel steps at
// every pixel centre: each is decided by the reference's own rounding.
TEST_P(QuadSpansMatch, CoordinatesOnRoundingBoundaries)
{
    const PixelBuffer texture = mottled(2, 2, 6);
    Quad quad{"boundaries", {corner(0, 0, 0, 0), corner(512, 0, 1, 0), corner(0, 512, 0, 1), corner(512, 512, 1, 1)}};
    expectSame(texture, quad, PixelFormat::Xrgb8888);
}

INSTANTIATE_TEST_SUITE_P(Kernels, QuadSpansMatch,
                         ::testing::Values(KernelCase{"OnePixelAStep", QuadKernel::Spans},
                                           KernelCase{"EightPixelsAStep", QuadKernel::WideSpans},
                                           KernelCase{"EightPixelsAStepAvx512", QuadKernel::WideSpansAvx512}),
                         [](const auto& info) { return info.param.name; });

// linearRange against counting: the k whose value first + k step lies in
// [low, high) are exactly [from, to), over rising, falling and still
// coordinates, steps from a hair to far beyond the span, bounds near and
// far, and values as large as a kernel's coordinates get.
TEST(QuadSpans, LinearRangeIsTheValuesWithinTheBounds)
{
    std::mt19937_64 random(7);
    const int64_t magnitudes[] = {1, 255, int64_t{1} << 20, int64_t{1} << 32, int64_t{1} << 40, int64_t{1} << 52,
                                  int64_t{1} << 58};
    for (int i = 0; i < 20000; ++i) {
        const auto pick = [&](int64_t most) {
            const auto magnitude = std::max<int64_t>(1, static_cast<int64_t>(random() % static_cast<uint64_t>(most)));
            return random() % 2 == 0 ? magnitude : -magnitude;
        };
        const int64_t reach = magnitudes[random() % std::size(magnitudes)];
        const int count = 1 + static_cast<int>(random() % 700);
        const int64_t farthest = (int64_t{1} << 61) / count;  // no value of the span overflows
        const int64_t stepMagnitude = magnitudes[random() % std::size(magnitudes)];
        const int64_t step = random() % 16 == 0 ? 0 : std::clamp(pick(stepMagnitude), -farthest, farthest);
        const int64_t first = pick(reach);
        // Bounds often right at a value the span takes, where a quotient
        // is exact and its ceiling is decided by the last unit.
        const int64_t at = first + step * static_cast<int64_t>(random() % static_cast<uint64_t>(count));
        int64_t low = random() % 3 == 0 ? at + static_cast<int64_t>(random() % 3) - 1 : pick(reach);
        int64_t high = random() % 3 == 0 ? at + static_cast<int64_t>(random() % 3) : pick(reach);
        if (low > high) {
            std::swap(low, high);
        }
        int64_t from = 0, to = 0;
        platform::gfx::linearRange(first, step, count, low, high, from, to);
        for (int k = 0; k < count; ++k) {
            const int64_t value = first + step * k;
            const bool inside = low <= value && value < high;
            ASSERT_EQ(inside, k >= from && k < to)
                << "first " << first << " step " << step << " count " << count << " [" << low << ", " << high
                << "): k " << k << " against [" << from << ", " << to << ")";
        }
    }
}

// The wide kernels are the ones drawn with wherever the processor has
// AVX2 or AVX-512, so the match above checks them and not the narrow one
// two or three times.
TEST(QuadSpans, TheWideKernelRunsWhereThereIsAvx2)
{
#if defined(__x86_64__)
    EXPECT_EQ(QuadSpans::wideAvailable(), __builtin_cpu_supports("avx2") != 0);
#else
    EXPECT_FALSE(QuadSpans::wideAvailable());
#endif
}

TEST(QuadSpans, TheWidestKernelRunsWhereThereIsAvx512)
{
#if defined(__x86_64__)
    const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
                        __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq");
    EXPECT_EQ(QuadSpans::widestAvailable(), avx512 && QuadSpans::wideAvailable());
#else
    EXPECT_FALSE(QuadSpans::widestAvailable());
#endif
}

}  // namespace
