// Sprites one texel across drawn again from the runs their last draw
// filled, against the same draws made afresh: every draw of a sequence
// (other colours, other texels, another target) must give the pixels the
// rasterizer gives, and only a draw made of fills alone is kept.
#include "platform/gfx/SpriteFillCache.h"
#include "platform/gfx/Rasterizer.h"
#include "tests/support/KernelPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::gfx::PixelBuffer;
using platform::gfx::PixelFormat;
using platform::gfx::Rasterizer;
using platform::gfx::Rect;
using platform::gfx::SpriteFillCache;
using platform::gfx::SpritePath;
using platform::gfx::SpriteTransform;
using morva::test::firstDifference;
using morva::test::mottled;
using morva::test::randomBackdrop;
using morva::test::solid;

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 100;
constexpr float kNoTurn = 6.2831852f;  // what angle 0 reaches the sprite as
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kTint = 0x80C0FFA0u;

SpriteTransform placed(float x, float y, float sx, float sy, float radians = kNoTurn)
{
    SpriteTransform t;
    t.scaleX = sx;
    t.scaleY = sy;
    t.translateX = x;
    t.translateY = y;
    t.rotation = radians;
    return t;
}

struct Case {
    std::string name;
    PixelBuffer source;
    Rect cell;
    SpriteTransform transform;
    bool kept;  // drawn by fills alone, so kept
};

std::vector<Case> cases()
{
    std::vector<Case> list;
    list.push_back({"a gauge's bar", solid(1, 13, 0xFFD03020u), {0, 0, 1, 13}, placed(10, 20, 138, 1), true});
    list.push_back({"a bar a hair off level", solid(1, 13, 0xFFD03020u), {0, 0, 1, 13},
                    placed(10.4f, 20.6f, 138.5f, 1, 2e-6f), true});
    list.push_back({"a mirrored bar", solid(1, 13, 0xFF20D030u), {0, 0, 1, 13}, placed(150, 20, -90.25f, 1), true});
    list.push_back({"a banded bar, magnified down it", mottled(1, 13, 3), {0, 0, 1, 13},
                    placed(10, 5, 120, 6.5f), true});
    list.push_back({"a bar partly off the target", mottled(1, 13, 4), {0, 0, 1, 13}, placed(-30, 90, 300, 1), true});
    list.push_back({"a bar off the target", solid(1, 13, 0xFFD03020u), {0, 0, 1, 13}, placed(-300, 20, 138, 1), true});
    list.push_back({"a veil one texel high", mottled(40, 1, 5), {0, 0, 40, 1}, placed(0, 10, 4, 80), false});
    // Bilinear along a row, its sample index moves every 1/256 texel, even
    // where the texels are one colour: its rows are copies, not fills.
    list.push_back({"a plain veil one texel high", solid(40, 1, 0x80102030u), {0, 0, 40, 1}, placed(0, 10, 4, 80),
                    false});
    list.push_back({"a column of a sheet", mottled(8, 13, 6), {3, 0, 4, 13}, placed(20, 10, 100, 2), true});
    list.push_back({"a turned bar", mottled(1, 13, 7), {0, 0, 1, 13}, placed(40, 10, 90, 3, 0.3f), false});
    list.push_back({"a strip stretched down the screen", mottled(11, 1, 8), {0, 0, 11, 1}, placed(5, 5, 12, 90),
                    false});
    return list;
}

class SpriteFillCacheTest : public ::testing::Test {
protected:
    // The draw through the cache and afresh, each over the same backdrop.
    void expectSame(const Case& c, uint32_t colour,
                    const PixelBuffer& target = randomBackdrop(kWidth, kHeight, PixelFormat::Xrgb8888))
    {
        PixelBuffer expected = target, actual = target;
        const SpritePath path = Rasterizer::drawSprite(c.source, c.cell, expected, c.transform, colour);
        EXPECT_EQ(cache.draw(c.source, c.cell, actual, c.transform, colour), path);
        EXPECT_EQ(firstDifference(expected, actual), "") << c.name << " in colour " << std::hex << colour;
    }

    SpriteFillCache cache;
};

TEST_F(SpriteFillCacheTest, DrawsAgainAsTheRasterizerDraws)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        cache = SpriteFillCache();
        // The first draw is made and kept; the later ones, in other
        // colours, are drawn from what was kept.
        for (const uint32_t colour : {kWhite, kTint, kWhite, 0xFF808080u, 0x01FFFFFFu}) {
            expectSame(c, colour);
        }
        EXPECT_EQ(cache.entries(), c.kept ? 1u : 0u);
    }
}

TEST_F(SpriteFillCacheTest, AWrittenCellIsDrawnAnew)
{
    Case c = cases()[3];
    expectSame(c, kWhite);
    c.source.row(7)[0] = 0xFF0000FFu;
    expectSame(c, kWhite);
    expectSame(c, kTint);
    // Another texture of the first's texels draws from its entry.
    c.source = cases()[3].source;
    expectSame(c, kTint);
    EXPECT_EQ(cache.entries(), 2u);
}

TEST_F(SpriteFillCacheTest, AnotherTargetOrPlaceIsDrawnAnew)
{
    Case c = cases()[4];
    expectSame(c, kWhite);
    expectSame(c, kWhite, randomBackdrop(60, 95, PixelFormat::Xrgb8888));
    c.transform.translateX += 1;
    expectSame(c, kWhite);
    EXPECT_EQ(cache.entries(), 3u);
}

TEST_F(SpriteFillCacheTest, NothingIsLearntAtAlphaZero)
{
    const Case c = cases()[0];
    expectSame(c, 0x00FFFFFFu);
    EXPECT_EQ(cache.entries(), 0u);
    expectSame(c, kWhite);
    EXPECT_EQ(cache.entries(), 1u);
}

TEST_F(SpriteFillCacheTest, IdleAndOldestEntriesGo)
{
    Case c = cases()[0];
    for (size_t i = 0; i < SpriteFillCache::kMaxEntries + 8; ++i) {
        c.transform.scaleX = 20.0f + static_cast<float>(i);
        expectSame(c, kWhite);
    }
    EXPECT_EQ(cache.entries(), SpriteFillCache::kMaxEntries);
    // The newest lengths are still kept and still right.
    expectSame(c, kTint);
    EXPECT_EQ(cache.entries(), SpriteFillCache::kMaxEntries);
    for (uint64_t frame = 0; frame <= SpriteFillCache::kIdleFrames; ++frame) {
        expectSame(c, kWhite);
        cache.endFrame();
    }
    EXPECT_EQ(cache.entries(), 1u);
}

}  // namespace
