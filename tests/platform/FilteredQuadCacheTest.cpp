// Additive and subtractive quads drawn from the kept pictures of their
// shapes against the per-pixel reference: the same shapes at other
// whole-pixel places, partly off every edge, over opaque and see-through
// targets, in either pipeline, must give identical pixels, and a picture's
// entry never serves another picture.
#include "platform/gfx/FilteredQuadCache.h"
#include "platform/gfx/Rasterizer.h"
#include "tests/support/KernelPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

using platform::gfx::FilteredQuadCache;
using platform::gfx::Pipeline;
using platform::gfx::PixelBuffer;
using platform::gfx::PixelFormat;
using platform::gfx::QuadKernel;
using platform::gfx::Rasterizer;
using platform::gfx::Vertex;
using morva::test::firstDifference;
using morva::test::mottled;
using morva::test::withFaintPatches;

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 80;

using Corners = std::array<Vertex, 4>;

struct Shape {
    std::string name;
    float cx, cy, w, h, radians;
    std::array<std::array<float, 2>, 4> uv = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
};

// The shape centred `dx`, `dy` whole pixels from its own centre.
Corners cornersOf(const Shape& shape, float dx, float dy, uint32_t colour)
{
    const float c = std::cos(shape.radians), s = std::sin(shape.radians);
    const float px[4] = {-shape.w / 2, shape.w / 2, -shape.w / 2, shape.w / 2};
    const float py[4] = {-shape.h / 2, -shape.h / 2, shape.h / 2, shape.h / 2};
    Corners corners;
    for (int i = 0; i < 4; ++i) {
        corners[i] = Vertex{shape.cx + dx + px[i] * c - py[i] * s, shape.cy + dy + px[i] * s + py[i] * c, 0, 1, colour,
                            shape.uv[i][0], shape.uv[i][1]};
    }
    return corners;
}

std::vector<Shape> shapes()
{
    return {
        {"upright 2.7 times", 40, 30, 108, 97.2f, 0},
        {"upright at a fraction", 40.3f, 30.6f, 90.5f, 70.25f, 0},
        {"quarter pixel", 40.25f, 30.75f, 33.5f, 17.25f, 0},
        {"magnified turned", 40, 30, 60, 44, 0.5236f},
        {"minified turned", 40, 30, 9, 7, -0.3f},
        {"diagonal sliver", 40, 30, 90, 0.6f, 0.7f},
        {"mirrored", 40, 30, 40, 30, 0.3f, {{{1, 0}, {0, 0}, {1, 1}, {0, 1}}}},
        {"a cell of a sheet", 40, 30, 47, 39, 0.9f, {{{0.25f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0.5f, 0.75f}}}},
        {"larger than the screen", 40, 30, 300, 260, 0.1f},
        {"sixty times, far beyond every edge", 40, 30, 8128, 9779, 0},
        {"sixty times at a fraction", 140.3f, -1000.6f, 8128.5f, 9779.25f, 0},
        {"sixty times, its corner on the screen", 4100.4f, 4920.7f, 8128.5f, 9779.25f, 0},
        {"sixty times, its far corner on the screen", -4010.6f, -4850.3f, 8128.25f, 9779.5f, 0},
        {"sixty times, a hair off upright", 4100.4f, 4920.7f, 8128.5f, 9779.25f, 2e-6f},
        {"256 times, its rows and columns on rounding boundaries", 40, 30, 32768, 32768, 0},
        {"over the screen, turned", 40, 30, 2400, 1900, 0.05f},
        {"coordinates beyond the fixed point", 40, 30, 60, 50, 0.2f, {{{0, 0}, {2000, 0}, {0, 2000}, {2000, 2000}}}},
    };
}

// Whole-pixel moves: in place, inside, partly off each edge, wholly off.
constexpr std::array<std::array<float, 2>, 7> kMoves = {{{0, 0}, {7, 3}, {-45, -33}, {52, 41}, {-30, 38}, {47, -29}, {-300, 0}}};

const uint32_t kColours[] = {0xFFFFFFFFu, 0x80FFFFFFu, 0x1E90C0F0u, 0x05FFFFFFu, 0x00FFFFFFu};

class FilteredQuadCacheTest : public ::testing::Test {
protected:
    // What the device does: the cache, or the quad drawn as it is.
    void drawThrough(const std::shared_ptr<const PixelBuffer>& picture, const Corners& corners, PixelBuffer& target,
                     Pipeline pipeline = Pipeline::Add)
    {
        if (cache.draw(picture, corners, pipeline, target)) {
            ++kept;
        } else {
            Rasterizer::drawQuad(*picture, corners, target, pipeline);
        }
    }

    // Each shape drawn twice at every move over `format` in `pipeline`,
    // frame after frame, beside the reference.
    void expectSame(const std::shared_ptr<const PixelBuffer>& picture, PixelFormat format, Pipeline pipeline)
    {
        for (const Shape& shape : shapes()) {
            for (uint32_t colour : kColours) {
                const PixelBuffer start = morva::test::randomBackdrop(kWidth, kHeight, format);
                PixelBuffer expected = start, actual = start;
                for (int round = 0; round < 2; ++round) {
                    for (const auto& move : kMoves) {
                        const Corners corners = cornersOf(shape, move[0], move[1], colour);
                        Rasterizer::drawQuad(*picture, corners, expected, pipeline, QuadKernel::Reference);
                        drawThrough(picture, corners, actual, pipeline);
                        const std::string difference = firstDifference(expected, actual);
                        ASSERT_TRUE(difference.empty()) << shape.name << (pipeline == Pipeline::Add ? ", added" : ", subtracted")
                                                        << ", colour " << std::hex << colour << std::dec
                                                        << ", round " << round << ", moved " << move[0] << ", "
                                                        << move[1] << ": " << difference;
                    }
                    cache.endFrame();
                }
            }
        }
    }

    FilteredQuadCache cache;
    int kept = 0;
};

std::shared_ptr<const PixelBuffer> shared(PixelBuffer picture)
{
    return std::make_shared<const PixelBuffer>(std::move(picture));
}

// A mottled ring around a black middle, with black bands across it and a
// lone lit texel in the middle: rows whose lit pixels lie apart, between
// long and short runs of black.
PixelBuffer darkRing(int size, uint32_t seed)
{
    PixelBuffer picture = mottled(size, size, seed);
    const float centre = (size - 1) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x - centre, dy = y - centre;
            const bool inside = dx * dx + dy * dy < size * size / 9.0f;
            const bool band = x % 12 < 3 || y % 17 < 2;
            if ((inside || band) && !(x == size / 2 && y == size / 2)) {
                picture.row(y)[x] = (picture.row(y)[x] & 0xFF000000u) | (band ? 0x00000000u : 0x00010000u * (x % 2));
            }
        }
    }
    return picture;
}

TEST_F(FilteredQuadCacheTest, KeptShapesGiveTheReferencePixelsWhereverTheyAreDrawn)
{
    const auto magnify = shared(withFaintPatches(mottled(40, 36, 9)));
    const auto minify = shared(mottled(200, 170, 2));
    const auto ring = shared(darkRing(48, 3));
    const auto beam = shared(mottled(128, 128, 5));
    for (Pipeline pipeline : {Pipeline::Add, Pipeline::Subtract}) {
        for (PixelFormat format : {PixelFormat::Xrgb8888, PixelFormat::Argb8888}) {
            expectSame(magnify, format, pipeline);
            expectSame(minify, format, pipeline);
            expectSame(ring, format, pipeline);
            expectSame(beam, format, pipeline);
        }
    }
    EXPECT_GT(kept, 0);
}

// Every shape seen for the first time (an upright magnified one drawn by
// the cache a row at a time, the rest by the caller), in either pipeline at
// every alpha, partly off the edges, gives the reference's pixels and
// keeps nothing.
TEST_F(FilteredQuadCacheTest, ShapesSeenOnceGiveTheReferencePixels)
{
    const auto beam = shared(mottled(128, 128, 6));
    const auto magnify = shared(withFaintPatches(mottled(40, 36, 4)));
    const std::array<std::array<float, 2>, 3> moves = {{{0, 0}, {-45, -33}, {52, 41}}};
    int drawnOnce = 0;
    for (const auto& picture : {beam, magnify}) {
        for (const Shape& shape : shapes()) {
            for (Pipeline pipeline : {Pipeline::Add, Pipeline::Subtract}) {
                for (PixelFormat format : {PixelFormat::Xrgb8888, PixelFormat::Argb8888}) {
                    for (uint32_t colour : kColours) {
                        for (const auto& move : moves) {
                            FilteredQuadCache once;
                            const Corners corners = cornersOf(shape, move[0], move[1], colour);
                            PixelBuffer expected = morva::test::randomBackdrop(kWidth, kHeight, format);
                            PixelBuffer actual = expected;
                            Rasterizer::drawQuad(*picture, corners, expected, pipeline, QuadKernel::Reference);
                            if (once.draw(picture, corners, pipeline, actual)) {
                                ++drawnOnce;
                            } else {
                                Rasterizer::drawQuad(*picture, corners, actual, pipeline);
                            }
                            ASSERT_EQ(firstDifference(expected, actual), "")
                                << shape.name << (pipeline == Pipeline::Add ? ", added" : ", subtracted")
                                << ", colour " << std::hex << colour << std::dec << ", moved " << move[0] << ", "
                                << move[1];
                            EXPECT_EQ(once.entries(), 0u);
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(drawnOnce, 0);
}

// A shape drawn additively and then subtractively (or the other way) is
// drawn from its one entry, with each pipeline's own pixels.
TEST_F(FilteredQuadCacheTest, BothPipelinesDrawFromOneEntry)
{
    const auto picture = shared(withFaintPatches(mottled(40, 36, 5)));
    const Shape shape{"turned", 40, 30, 70, 52, 0.4f};
    const PixelBuffer start = morva::test::randomBackdrop(kWidth, kHeight, PixelFormat::Xrgb8888);
    PixelBuffer expected = start, actual = start;
    const Pipeline order[] = {Pipeline::Add, Pipeline::Subtract, Pipeline::Subtract, Pipeline::Add};
    for (size_t i = 0; i < std::size(order); ++i) {
        const Corners corners = cornersOf(shape, static_cast<float>(i) * 3, -static_cast<float>(i), 0xC0FFFFFFu);
        Rasterizer::drawQuad(*picture, corners, expected, order[i], QuadKernel::Reference);
        drawThrough(picture, corners, actual, order[i]);
        ASSERT_EQ(firstDifference(expected, actual), "") << i;
    }
    EXPECT_EQ(kept, 3);
    EXPECT_EQ(cache.entries(), 1u);
}

// The pipelines that read more of the quad than its alpha are the caller's.
TEST_F(FilteredQuadCacheTest, OtherPipelinesAreLeftToTheCaller)
{
    const auto picture = shared(mottled(16, 16, 4));
    PixelBuffer target(kWidth, kHeight, PixelFormat::Xrgb8888);
    const Corners corners = cornersOf({"upright", 40, 30, 48, 48, 0}, 0, 0, 0xFFFFFFFFu);
    for (Pipeline pipeline : {Pipeline::Sprite, Pipeline::AlphaLinear, Pipeline::AlphaPoint, Pipeline::Opaque,
                              Pipeline::Copy}) {
        EXPECT_FALSE(cache.draw(picture, corners, pipeline, target));
        EXPECT_FALSE(cache.draw(picture, corners, pipeline, target));
    }
    EXPECT_EQ(cache.entries(), 0u);
}

// A shape is kept on its second draw; until then the caller draws it, or
// the cache draws an upright one magnified five times without keeping
// it; a quad whose corners differ in colour is the caller's.
TEST_F(FilteredQuadCacheTest, AShapeIsKeptWhenItComesAgain)
{
    const auto picture = shared(mottled(16, 16, 4));
    PixelBuffer target(kWidth, kHeight, PixelFormat::Xrgb8888);
    const Shape turned{"turned", 40, 30, 48, 48, 0.3f};
    EXPECT_FALSE(cache.draw(picture, cornersOf(turned, 0, 0, 0xFFFFFFFFu), Pipeline::Add, target));
    EXPECT_TRUE(cache.draw(picture, cornersOf(turned, 3, -2, 0xFFFFFFFFu), Pipeline::Add, target));
    EXPECT_EQ(cache.entries(), 1u);
    const Shape shape{"upright", 40, 30, 80, 80, 0};
    EXPECT_TRUE(cache.draw(picture, cornersOf(shape, 0, 0, 0xFFFFFFFFu), Pipeline::Add, target));
    EXPECT_EQ(cache.entries(), 1u);
    EXPECT_TRUE(cache.draw(picture, cornersOf(shape, 3, -2, 0xFFFFFFFFu), Pipeline::Add, target));
    EXPECT_TRUE(cache.draw(picture, cornersOf(shape, 9, 5, 0xFFFFFFFFu), Pipeline::Add, target));
    EXPECT_EQ(cache.entries(), 2u);
    Corners mixed = cornersOf(shape, 0, 0, 0xFFFFFFFFu);
    mixed[3].diffuse = 0x80FFFFFFu;
    EXPECT_FALSE(cache.draw(picture, mixed, Pipeline::Add, target));
    EXPECT_FALSE(cache.draw(picture, mixed, Pipeline::Add, target));
    EXPECT_FALSE(cache.draw(nullptr, cornersOf(shape, 0, 0, 0xFFFFFFFFu), Pipeline::Add, target));
}

// A picture freed and another made at the same address is drawn from its
// own texels, not from the first one's entry. (The pictures are placed in
// one slot by hand: freed memory is not handed out again under the
// address sanitizer.)
TEST_F(FilteredQuadCacheTest, APictureAtAFreedOnesAddressIsNotDrawnFromItsEntry)
{
    alignas(PixelBuffer) static unsigned char slot[sizeof(PixelBuffer)];
    const auto inSlot = [](PixelBuffer picture) {
        return std::shared_ptr<const PixelBuffer>(new (slot) PixelBuffer(std::move(picture)),
                                                  [](const PixelBuffer* p) { p->~PixelBuffer(); });
    };
    const Corners corners = cornersOf({"upright", 40, 30, 64, 64, 0}, 0, 0, 0xFFFFFFFFu);
    PixelBuffer target(kWidth, kHeight, PixelFormat::Xrgb8888);
    auto first = inSlot(mottled(16, 16, 10));
    drawThrough(first, corners, target);
    drawThrough(first, corners, target);
    ASSERT_EQ(cache.entries(), 1u);
    first.reset();
    const auto second = inSlot(mottled(16, 16, 11));
    for (int i = 0; i < 3; ++i) {
        PixelBuffer expected(kWidth, kHeight, PixelFormat::Xrgb8888), actual = expected;
        Rasterizer::drawQuad(*second, corners, expected, Pipeline::Add);
        drawThrough(second, corners, actual);
        EXPECT_EQ(firstDifference(expected, actual), "") << i;
    }
}

// A shape kept while the target showed a corner of it, drawn again further
// in (after-images trailing an effect onto the screen), is kept again in
// its one entry for what shows now, with the reference's pixels; one kept
// where most of it showed is drawn from the entry a few pixels away.
TEST_F(FilteredQuadCacheTest, AShapeDrawnFurtherInIsKeptForWhatShows)
{
    const auto picture = shared(darkRing(48, 8));
    const Shape shape{"swelling", 40, 30, 150, 140, 0.2f};
    for (PixelFormat format : {PixelFormat::Xrgb8888, PixelFormat::Argb8888}) {
        const PixelBuffer start = morva::test::randomBackdrop(kWidth, kHeight, format);
        PixelBuffer expected = start, actual = start;
        const std::array<std::array<float, 2>, 5> moves = {{{-100, -90}, {-100, -90}, {-60, -50}, {0, 0}, {3, -2}}};
        for (const auto& move : moves) {
            const Corners corners = cornersOf(shape, move[0], move[1], 0xA0FFFFFFu);
            Rasterizer::drawQuad(*picture, corners, expected, Pipeline::Subtract, QuadKernel::Reference);
            drawThrough(picture, corners, actual, Pipeline::Subtract);
            ASSERT_EQ(firstDifference(expected, actual), "") << move[0] << ", " << move[1];
            EXPECT_LE(cache.entries(), 1u);
        }
    }
    EXPECT_EQ(kept, 9);  // every draw but the first
}

// Entries go when they have not been drawn for a while, and the oldest go
// when the kept pictures would hold more than allowed.
TEST_F(FilteredQuadCacheTest, EntriesAreDroppedWhenUnusedOrOverTheAllowance)
{
    const auto picture = shared(mottled(64, 64, 12));
    // Large enough to show the shapes whole, so that each is kept whole.
    PixelBuffer target(1000, 1000, PixelFormat::Xrgb8888);
    for (int i = 0; i < 12; ++i) {
        const Shape shape{"large", 500, 500, 900.0f + static_cast<float>(i), 900, 0};
        cache.draw(picture, cornersOf(shape, 0, 0, 0xFFFFFFFFu), Pipeline::Add, target);
        EXPECT_TRUE(cache.draw(picture, cornersOf(shape, 0, 0, 0xFFFFFFFFu), Pipeline::Add, target)) << i;
        cache.endFrame();
        EXPECT_LE(cache.bytes(), FilteredQuadCache::kMaxBytes) << i;
    }
    EXPECT_LT(cache.entries(), 12u);
    for (uint64_t frame = 0; frame <= FilteredQuadCache::kIdleFrames; ++frame) {
        cache.endFrame();
    }
    EXPECT_EQ(cache.entries(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

// Blocks of the target's size kept ready serve the entries of quads larger
// than the target (a fight's beams, shown at once), which take them whole,
// and come back as those entries go; the pixels are the reference's.
TEST_F(FilteredQuadCacheTest, BlocksKeptReadyServeScreenSizedEntriesAndComeBack)
{
    constexpr int kScreenWidth = 200, kScreenHeight = 150;
    const auto picture = shared(mottled(64, 64, 21));
    cache.keepReady(3, kScreenWidth * kScreenHeight);
    EXPECT_EQ(cache.readyBlocks(), 3u);
    PixelBuffer expected(kScreenWidth, kScreenHeight, PixelFormat::Xrgb8888), actual = expected;
    // Four beams, one more than the blocks: the last is kept in rows of its own.
    for (int beam = 0; beam < 4; ++beam) {
        const Shape shape{"beam", 30.0f + 40.0f * static_cast<float>(beam), 75, 8128.5f, 9779.25f, 0};
        for (int frame = 0; frame < 2; ++frame) {
            const Corners corners = cornersOf(shape, 0, 0, 0x60FFFFFFu);
            Rasterizer::drawQuad(*picture, corners, expected, Pipeline::Add, QuadKernel::Reference);
            drawThrough(picture, corners, actual);
            ASSERT_EQ(firstDifference(expected, actual), "") << "beam " << beam << ", frame " << frame;
            cache.endFrame();
        }
        EXPECT_EQ(cache.entries(), static_cast<size_t>(beam + 1));
        EXPECT_EQ(cache.readyBlocks(), static_cast<size_t>(std::max(0, 2 - beam))) << beam;
    }
    for (uint64_t frame = 0; frame <= FilteredQuadCache::kIdleFrames; ++frame) {
        cache.endFrame();
    }
    EXPECT_EQ(cache.entries(), 0u);
    EXPECT_EQ(cache.readyBlocks(), 3u);
    cache.keepReady(0, 0);
    EXPECT_EQ(cache.readyBlocks(), 0u);
}

// The new pictures of an effect a third of the target's size (a bolt's,
// each a new entry, all held at once), kept apart from the rows they were
// filtered in, are laid one after another in blocks kept ready, as many as
// fit in each; with no block left they are kept as before. A block comes
// back when the last entry laid in it goes; the pixels are the reference's.
TEST_F(FilteredQuadCacheTest, ScreenSizedEntriesKeptApartFromTheirRowsShareBlocksKeptReady)
{
    constexpr int kScreenWidth = 200, kScreenHeight = 150;
    const auto picture = shared(mottled(64, 64, 23));
    cache.keepReady(3, kScreenWidth * kScreenHeight);
    PixelBuffer expected(kScreenWidth, kScreenHeight, PixelFormat::Xrgb8888), actual = expected;
    struct Step {
        size_t shared, ready;
    };
    // Some 8 000 to 10 500 pixels each: the first block (the other is the
    // rows they are filtered in) holds three of them, the next two more.
    const Step steps[] = {{1, 1}, {1, 1}, {1, 1}, {2, 0}, {2, 0}, {2, 0}};
    for (size_t picture_ = 0; picture_ < std::size(steps); ++picture_) {
        const float side = 96.0f + 4.0f * static_cast<float>(picture_);
        const Shape shape{"bolt", 100, 75, side, side - 20.0f, 0};
        for (int frame = 0; frame < 2; ++frame) {
            const Corners corners = cornersOf(shape, 0, 0, 0xC0FFFFFFu);
            Rasterizer::drawQuad(*picture, corners, expected, Pipeline::Add, QuadKernel::Reference);
            drawThrough(picture, corners, actual);
            ASSERT_EQ(firstDifference(expected, actual), "") << "picture " << picture_ << ", frame " << frame;
            cache.endFrame();
        }
        EXPECT_EQ(cache.entries(), picture_ + 1);
        EXPECT_EQ(cache.sharedBlocks(), steps[picture_].shared) << picture_;
        EXPECT_EQ(cache.readyBlocks(), steps[picture_].ready) << picture_;
    }
    for (uint64_t frame = 0; frame <= FilteredQuadCache::kIdleFrames; ++frame) {
        cache.endFrame();
    }
    EXPECT_EQ(cache.entries(), 0u);
    EXPECT_EQ(cache.sharedBlocks(), 0u);
    EXPECT_EQ(cache.readyBlocks(), 3u);
}

}  // namespace
