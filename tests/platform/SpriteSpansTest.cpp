// The span kernels of turned and scaled sprites against the per-pixel
// reference: a table of sprites (scales from a quarter to nine, turns,
// flips, clipping at every edge of the screen, sources one texel across,
// clear patches) and a few hundred random ones, in every colour, on both
// kinds of target, must give identical pixels.
#include "platform/gfx/Rasterizer.h"
#include "tests/support/KernelPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

using platform::gfx::PixelBuffer;
using platform::gfx::PixelFormat;
using platform::gfx::QuadKernel;
using platform::gfx::Rasterizer;
using platform::gfx::Rect;
using platform::gfx::SpriteTransform;
using morva::test::firstDifference;
using morva::test::jewelPicture;
using morva::test::mottled;
using morva::test::withClearPatches;
using morva::test::withFlatPatches;
using morva::test::withFaintPatches;

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 80;
// What the drawing context hands the sprite for angle 0: 2 pi less a little.
constexpr float kNoTurn = 6.2831852f;

float spriteRadians(int angle) { return static_cast<float>(360 - angle % 360) * 0.017453292f; }

// A gauge's bar: one colour down a one-texel-wide column, or one that
// changes from texel to texel.
PixelBuffer column(int h, bool banded)
{
    PixelBuffer b(1, h, PixelFormat::Argb8888);
    for (int y = 0; y < h; ++y) {
        b.row(y)[0] = banded ? 0x80000000u * (y % 2) + 0x7F000000u + static_cast<uint32_t>(y * 0x130911) : 0xFFD03020u;
    }
    return b;
}

PixelBuffer backdrop(PixelFormat format) { return morva::test::randomBackdrop(kWidth, kHeight, format); }

struct Sprite {
    std::string name;
    int picture;  // index into the pictures of the test
    Rect cell;
    SpriteTransform transform;
};

// A sprite scaled (sx, sy) and turned by `degrees` as the drawing context
// asks for it, with the cell's point (cx, cy) on screen point (x, y).
SpriteTransform placed(float x, float y, float sx, float sy, int degrees, float cx, float cy)
{
    SpriteTransform t;
    t.scaleX = sx;
    t.scaleY = sy;
    t.centreX = sx * cx;
    t.centreY = sy * cy;
    t.translateX = x - t.centreX;
    t.translateY = y - t.centreY;
    t.rotation = degrees == 0 ? kNoTurn : spriteRadians(degrees);
    return t;
}

// No turn at all (not even the little of 2 pi less a little): every
// pixel centre of a sprite scaled by a power of two from 128 up lies exactly
// halfway between two 1/256 texels.
SpriteTransform unturned(SpriteTransform t)
{
    t.rotation = 0;
    return t;
}

// A turn of `radians` exactly, so slight that a coordinate drifts by a
// fraction of a 1/256 texel from row to row.
SpriteTransform turnedBy(SpriteTransform t, float radians)
{
    t.rotation = radians;
    return t;
}

// Pictures: 0 a jewel-sized mottled one, 1 a small one, 2 a sheet whose
// cells are drawn, 3 clear patches, 4 and 5 one texel wide (plain and
// banded), 6 one texel high, 7 a single texel, 8 two by two, 9 and 10
// jewels with opaque middles (128 and 256 across), 11 a jewel with flat
// patches.
std::vector<PixelBuffer> pictures()
{
    std::vector<PixelBuffer> list;
    list.push_back(mottled(128, 128, 1));
    list.push_back(mottled(13, 11, 2));
    list.push_back(mottled(64, 48, 3));
    list.push_back(withClearPatches(mottled(40, 36, 4)));
    list.push_back(column(13, false));
    list.push_back(column(9, true));
    list.push_back(mottled(11, 1, 5));
    list.push_back(mottled(1, 1, 6));
    list.push_back(mottled(2, 2, 7));
    list.push_back(jewelPicture(128, 8));
    list.push_back(jewelPicture(256, 9));
    list.push_back(withFlatPatches(jewelPicture(128, 10)));
    return list;
}

std::vector<Sprite> spriteTable()
{
    const Rect jewel{0, 0, 128, 128}, small{0, 0, 13, 11}, sheetCell{16, 12, 48, 36}, patches{0, 0, 40, 36};
    const Rect bar{0, 0, 1, 13}, banded{0, 0, 1, 9}, strip{0, 0, 11, 1}, dot{0, 0, 1, 1}, twoByTwo{0, 0, 2, 2};
    std::vector<Sprite> table = {
        {"jewel a quarter", 0, jewel, placed(48, 40, 0.25f, 0.25f, 0, 64, 64)},
        {"jewel a quarter turned", 0, jewel, placed(48, 40, 0.25f, 0.25f, 33, 64, 64)},
        {"jewel half", 0, jewel, placed(40, 30, 0.5f, 0.5f, 0, 64, 64)},
        {"jewel nine tenths turned", 0, jewel, placed(48, 40, 0.9f, 0.9f, 300, 64, 64)},
        {"jewel 1.5", 0, jewel, placed(48, 40, 1.5f, 1.5f, 0, 64, 64)},
        {"jewel 2 turned", 0, jewel, placed(48, 40, 2, 2, 45, 64, 64)},
        {"jewel 4.6", 0, jewel, placed(48, 40, 4.6f, 4.6f, 0, 64, 64)},
        {"jewel 4.6 turned", 0, jewel, placed(48, 40, 4.6f, 4.6f, 17, 64, 64)},
        {"jewel 5 from its corner", 0, jewel, placed(10, 10, 5, 5, 0, 0, 0)},
        {"jewel 5 half turn", 0, jewel, placed(48, 40, 5, 5, 180, 40, 70)},
        {"jewel 9.1 over the whole target, each texel row read by nine", 0, jewel, placed(48, 40, 9.1f, 9.1f, 0, 61, 66)},
        {"small 1.5 turned 1", 1, small, placed(48, 40, 1.5f, 1.5f, 1, 6, 5)},
        {"small a quarter turn", 1, small, placed(48, 40, 3, 3, 90, 6, 5)},
        {"small three quarters turn", 1, small, placed(48, 40, 2.5f, 3.5f, 270, 6, 5)},
        {"small stretched unevenly", 1, small, placed(48, 40, 6, 0.75f, 10, 6, 5)},
        {"small mirrored", 1, small, placed(48, 40, -3, 3, 0, 6, 5)},
        {"small flipped", 1, small, placed(48, 40, 3, -3, 0, 6, 5)},
        {"small mirrored and flipped turned", 1, small, placed(48, 40, -2.5f, -2, 60, 6, 5)},
        {"small mirrored minified", 1, small, placed(48, 40, -0.4f, 0.6f, 200, 6, 5)},
        {"sheet cell 3", 2, sheetCell, placed(48, 40, 3, 3, 20, 16, 12)},
        {"sheet cell minified", 2, sheetCell, placed(48, 40, 0.7f, 0.7f, 0, 16, 12)},
        {"sheet cell off the left", 2, sheetCell, placed(2, 40, 2.5f, 2.5f, 0, 16, 12)},
        {"sheet cell off the top", 2, sheetCell, placed(48, 3, 2.5f, 2.5f, 10, 16, 12)},
        {"sheet cell off the right", 2, sheetCell, placed(94, 40, 2.5f, 2.5f, 350, 16, 12)},
        {"sheet cell off the bottom", 2, sheetCell, placed(48, 78, 2.5f, 2.5f, 0, 16, 12)},
        {"sheet cell off every edge", 2, sheetCell, placed(48, 40, 5, 5, 5, 16, 12)},
        {"sheet cell wholly off", 2, sheetCell, placed(-200, 40, 2, 2, 30, 16, 12)},
        {"clear patches 2.2", 3, patches, placed(48, 40, 2.2f, 2.2f, 0, 20, 18)},
        {"clear patches 4 turned", 3, patches, placed(48, 40, 4, 4, 25, 20, 18)},
        {"clear patches minified", 3, patches, placed(48, 40, 0.6f, 0.6f, 75, 20, 18)},
        {"bar 138 long", 4, bar, placed(-20.0f, 30, 138, 1, 0, 0, 0)},
        {"bar mirrored", 4, bar, placed(90, 30, -138, 1, 0, 0, 0)},
        {"bar at a fraction", 4, bar, placed(3.3f, 30.6f, 60.5f, 1.5f, 0, 0, 6)},
        {"bar short", 4, bar, placed(10, 30, 7, 1, 0, 0, 0)},
        {"bar turned", 4, bar, placed(48, 40, 60, 2, 30, 0, 6)},
        {"bar upright", 4, bar, placed(48, 40, 60, 3, 90, 0, 6)},
        {"bar minified", 4, bar, placed(48, 40, 70, 0.5f, 0, 0, 6)},
        {"banded bar", 5, banded, placed(5, 20, 80, 4, 0, 0, 0)},
        {"banded bar turned a little", 5, banded, placed(5, 20, 80, 4, 359, 0, 0)},
        {"banded bar flipped", 5, banded, placed(5, 60, 80, -4, 0, 0, 0)},
        {"strip stretched down", 6, strip, placed(20, 0, 3, 90, 0, 0, 0)},
        {"strip stretched along", 6, strip, placed(0, 40, 40, 5, 0, 0, 0)},
        {"strip stretched down a hair off upright", 6, strip, turnedBy(placed(20, 0, 3, 90, 0, 0, 0), 0.001f)},
        {"strip stretched down a hair the other way", 6, strip, turnedBy(placed(70, 0, -4.5f, 90, 0, 0, 0), -0.0007f)},
        {"bar stretched down a hair off level", 4, bar, turnedBy(placed(0, 70, 90, -4, 0, 0, 0), 0.0013f)},
        // Upright rows share their pixel range: a gauge on whole pixels
        // (its first and last rows graze the cell's edges), a bar whose left
        // edge lies on a pixel's rounding boundary (each row's run found
        // afresh where it changes), and one whose edge drifts across a pixel
        // boundary (the rows' bounds do not round alike, each row on its own).
        {"gauge on whole pixels", 4, bar, placed(10, 20, 138, 1, 0, 0, 0)},
        {"bar on a rounding boundary a hair off level", 4, bar,
         turnedBy(placed(10.6171875f, 40, 60, 6, 0, 0, 6.5f), 5e-7f)},
        {"bar on a rounding boundary a hair the other way", 4, bar,
         turnedBy(placed(10.6171875f, 40, 60, 6, 0, 0, 6.5f), -5e-7f)},
        {"bar its edge across a pixel boundary a hair off level", 4, bar,
         turnedBy(placed(10.5f, 40, 60, 6, 0, 0, 6.5f), 5e-7f)},
        {"strip on a rounding boundary a hair off upright", 6, strip,
         turnedBy(placed(30.505859375f, 45, 3, 90, 0, 0, 0.5f), 6e-7f)},
        {"strip turned", 6, strip, placed(48, 40, 6, 30, 40, 5, 0)},
        {"strip minified", 6, strip, placed(48, 40, 0.8f, 40, 0, 5, 0)},
        {"dot turned", 7, dot, placed(48, 40, 30, 20, 45, 0, 0)},
        {"dot mirrored", 7, dot, placed(48, 40, -30, 20, 0, 0, 0)},
        {"two by two on rounding boundaries", 8, twoByTwo, unturned(placed(-200, -180, 256, 256, 0, 0, 0))},
        {"small on rounding boundaries", 1, small, unturned(placed(-100, -50, 128, 64, 0, 0, 0))},
        {"two by two turned", 8, twoByTwo, placed(48, 40, 40, 40, 15, 1, 1)},
        {"jewel 6 unturned", 0, jewel, unturned(placed(48, 40, 6, 6, 0, 64, 64))},
        {"jewel 7.3 mirrored", 0, jewel, placed(48, 40, -7.3f, 7.3f, 0, 60, 70)},
        {"jewel 8 flipped off the top", 0, jewel, placed(48, 2, 8, -8, 0, 64, 64)},
        {"jewel 9 from its corner far off the top left", 0, jewel, placed(-300, -200, 9, 9, 0, 0, 0)},
        {"jewel 9 its last rows and columns", 0, jewel, placed(-1100, -1080, 9, 9, 0, 0, 0)},
        {"jewel 6.3 a hair off upright", 0, jewel, turnedBy(placed(48, 40, 6.3f, 6.3f, 0, 64, 64), 6e-6f)},
        {"jewel 7.3 mirrored a hair the other way", 0, jewel, turnedBy(placed(48, 40, -7.3f, 7.3f, 0, 64, 64), -7e-6f)},
        {"jewel 1.2 upright", 0, jewel, placed(48, 40, 1.2f, 1.2f, 0, 64, 64)},
        {"jewel unevenly, 6.5 across and 2.5 down", 0, jewel, placed(48, 40, 6.5f, 2.5f, 0, 64, 64)},
        {"sheet cell 6.7", 2, sheetCell, placed(48, 40, 6.7f, 6.7f, 0, 16, 12)},
        {"clear patches 7", 3, patches, placed(48, 40, 7, 7, 0, 20, 18)},
        {"two by two 40 upright", 8, twoByTwo, placed(48, 40, 40, 40, 0, 1, 1)},
        {"opaque jewel 1.05, each block's taps over nine texels", 9, jewel, placed(48, 40, 1.05f, 1.05f, 0, 64, 64)},
        {"jewel 1.1 off the right", 0, jewel, placed(60, 40, 1.1f, 1.1f, 0, 20, 64)},
        {"opaque jewel 2", 9, jewel, placed(48, 40, 2, 2, 0, 64, 64)},
        {"opaque jewel 2 unturned", 9, jewel, unturned(placed(48, 40, 2, 2, 0, 64, 64))},
        {"opaque jewel 2.7 off the left", 9, jewel, placed(5, 40, 2.7f, 2.7f, 0, 64, 64)},
        {"opaque jewel 4.6", 9, jewel, placed(48, 40, 4.6f, 4.6f, 0, 64, 64)},
        {"opaque jewel 4.6 mirrored and flipped", 9, jewel, placed(50.4f, 37.2f, -4.6f, -4.6f, 0, 64, 64)},
        {"opaque jewel 4.6 off every edge", 9, jewel, placed(48, 40, 4.6f, 4.6f, 0, 30, 90)},
        {"opaque jewel 4.6 a hair off upright", 9, jewel, turnedBy(placed(48, 40, 4.6f, 4.6f, 0, 64, 64), 8e-6f)},
        {"opaque jewel 4.6 its rim", 9, jewel, placed(48, 40, 4.6f, 4.6f, 0, 110, 20)},
        {"opaque jewel 4.6 turned", 9, jewel, placed(48, 40, 4.6f, 4.6f, 12, 64, 64)},
        {"flat patches 2", 11, jewel, placed(48, 40, 2, 2, 0, 64, 64)},
        {"flat patches 1.05", 11, jewel, placed(48, 40, 1.05f, 1.05f, 0, 64, 64)},
        {"flat patches 4.6 mirrored", 11, jewel, placed(48, 40, -4.6f, 4.6f, 0, 30, 40)},
        {"flat patches 3 off the right", 11, jewel, placed(90, 40, 3, 3, 0, 20, 64)},
        {"large opaque jewel 2", 10, Rect{0, 0, 256, 256}, placed(48, 40, 2, 2, 0, 128, 128)},
        {"large opaque jewel 2 its corner off the bottom right", 10, Rect{0, 0, 256, 256},
         placed(70, 60, 2, 2, 0, 60, 60)},
        {"large opaque jewel 2 its top left", 10, Rect{0, 0, 256, 256}, placed(0, 0, 2, 2, 0, 30, 30)},
    };
    return table;
}

// Sprites with random picture, cell, scale (a quarter to five), turn,
// flips and place.
std::vector<Sprite> randomSprites()
{
    std::mt19937 random(48);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Sprite> sprites;
    for (int i = 0; i < 150; ++i) {
        const int picture = static_cast<int>(random() % 4);
        const int w = picture == 0 ? 128 : picture == 1 ? 13 : picture == 2 ? 64 : 40;
        const int h = picture == 0 ? 128 : picture == 1 ? 11 : picture == 2 ? 48 : 36;
        const int left = static_cast<int>(random() % static_cast<uint32_t>(w / 2));
        const int top = static_cast<int>(random() % static_cast<uint32_t>(h / 2));
        const Rect cell{left, top, left + 1 + static_cast<int>(random() % static_cast<uint32_t>(w - left)),
                        top + 1 + static_cast<int>(random() % static_cast<uint32_t>(h - top))};
        const float scale = 0.25f + unit(random) * 4.75f;
        const float sx = (random() % 4 == 0 ? -scale : scale) * (0.8f + unit(random) * 0.4f);
        const float sy = random() % 4 == 0 ? -scale : scale;
        const int degrees = random() % 3 == 0 ? 0 : static_cast<int>(random() % 360);
        sprites.push_back({"random " + std::to_string(i), picture, cell,
                           placed(unit(random) * 120 - 12, unit(random) * 100 - 10, sx, sy, degrees,
                                  unit(random) * static_cast<float>(cell.width()),
                                  unit(random) * static_cast<float>(cell.height()))});
    }
    return sprites;
}

// Upright sprites magnified two to nine times, as a burst swells, some a
// hair off upright, mirrored or flipped, anywhere on and off the target;
// the last third opaque jewels.
std::vector<Sprite> randomBursts()
{
    std::mt19937 random(9);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Sprite> sprites;
    for (int i = 0; i < 90; ++i) {
        const int drawn = static_cast<int>(random() % 4);
        const int picture = i < 60 ? drawn : 9;
        const Rect cells[] = {{0, 0, 128, 128}, {0, 0, 13, 11}, {0, 0, 64, 48}, {0, 0, 40, 36}};
        const Rect cell = cells[i < 60 ? drawn : 0];
        const float scale = 2.0f + unit(random) * 7.0f;
        const float sx = random() % 4 == 0 ? -scale : scale, sy = random() % 4 == 0 ? -scale : scale;
        SpriteTransform t = placed(unit(random) * 200 - 52, unit(random) * 180 - 50, sx, sy, 0,
                                   unit(random) * static_cast<float>(cell.width()),
                                   unit(random) * static_cast<float>(cell.height()));
        if (random() % 3 == 0) {
            t.rotation = (unit(random) - 0.5f) * 1.2e-5f;
        }
        sprites.push_back({"burst " + std::to_string(i), picture, cell, t});
    }
    return sprites;
}

// White and tinted, whole alpha, none, half and faint.
const uint32_t kColours[] = {0xFFFFFFFFu, 0x00FFFFFFu, 0x80FFFFFFu, 0xFF40C080u, 0x3390A0F0u,
                             0xFF000000u, 0x14FFFFFFu, 0xC8FFFFFFu, 0xFFFFFFFEu, 0x01FFFFFFu};

struct KernelCase {
    std::string name;
    QuadKernel kernel;
};

class SpriteSpansMatch : public ::testing::TestWithParam<KernelCase> {
protected:
    void expectSame(const std::vector<PixelBuffer>& pictures, const Sprite& sprite, PixelFormat format,
                    std::span<const uint32_t> colours = kColours)
    {
        const PixelBuffer start = backdrop(format);
        for (uint32_t colour : colours) {
            PixelBuffer expected = start;
            PixelBuffer actual = start;
            const PixelBuffer& picture = pictures[static_cast<size_t>(sprite.picture)];
            Rasterizer::drawSpriteAffine(picture, sprite.cell, expected, sprite.transform, colour, QuadKernel::Reference);
            Rasterizer::drawSpriteAffine(picture, sprite.cell, actual, sprite.transform, colour, GetParam().kernel);
            const std::string difference = firstDifference(expected, actual);
            ASSERT_TRUE(difference.empty()) << sprite.name << ", colour " << std::hex << colour << ": " << difference;
        }
    }
};

TEST_P(SpriteSpansMatch, TheTableOfSprites)
{
    const std::vector<PixelBuffer> list = pictures();
    for (const Sprite& sprite : spriteTable()) {
        expectSame(list, sprite, PixelFormat::Xrgb8888);
    }
}

// A texture target keeps its own alpha byte where nothing is written.
TEST_P(SpriteSpansMatch, OnATextureTarget)
{
    const std::vector<PixelBuffer> list = pictures();
    for (const Sprite& sprite : spriteTable()) {
        expectSame(list, sprite, PixelFormat::Argb8888);
    }
}

TEST_P(SpriteSpansMatch, RandomSprites)
{
    const std::vector<PixelBuffer> list = pictures();
    const uint32_t colours[] = {0xFFFFFFFFu, 0x3390A0F0u};
    for (const Sprite& sprite : randomSprites()) {
        expectSame(list, sprite, PixelFormat::Xrgb8888, colours);
    }
}

TEST_P(SpriteSpansMatch, RandomBursts)
{
    const std::vector<PixelBuffer> list = pictures();
    const uint32_t colours[] = {0xFFFFFFFFu, 0x5AFFFFFFu, 0xC040C080u, 0xFF40C080u};
    for (const Sprite& sprite : randomBursts()) {
        expectSame(list, sprite, PixelFormat::Xrgb8888, colours);
    }
}

// Black, clear and faint patches under the alphas that make them bring
// nothing, upright (one texel row a span), mirrored, clipped and turned.
TEST_P(SpriteSpansMatch, FaintAndBlackPatches)
{
    const std::vector<PixelBuffer> list = {withFaintPatches(mottled(40, 36, 10))};
    const Rect patches{0, 0, 40, 36};
    const std::vector<Sprite> sprites = {
        {"2.2", 0, patches, placed(48, 40, 2.2f, 2.2f, 0, 20, 18)},
        {"4.6 mirrored", 0, patches, placed(48, 40, -4.6f, 4.6f, 0, 20, 18)},
        {"9.1 off every edge", 0, patches, placed(48, 40, 9.1f, 9.1f, 0, 20, 18)},
        {"3 flipped at a fraction", 0, patches, placed(40.3f, 37.7f, 3, -3, 0, 20, 18)},
        {"3 turned", 0, patches, placed(48, 40, 3, 3, 25, 20, 18)},
        {"a cell", 0, Rect{7, 5, 33, 29}, placed(48, 40, 2.5f, 2.5f, 0, 13, 12)},
    };
    const uint32_t colours[] = {0xFFFFFFFFu, 0x80FFFFFFu, 0x3390A0F0u, 0x1EFFFFFFu, 0x0F80FF40u, 0x01FFFFFFu};
    for (const Sprite& sprite : sprites) {
        expectSame(list, sprite, PixelFormat::Xrgb8888, colours);
        expectSame(list, sprite, PixelFormat::Argb8888, colours);
    }
}

// The sprite draw takes the span kernels for whatever is turned or scaled,
// and so every frame gives the reference's pixels.
TEST_P(SpriteSpansMatch, TheSpriteDrawTakesThem)
{
    const std::vector<PixelBuffer> list = pictures();
    for (const Sprite& sprite : spriteTable()) {
        PixelBuffer expected = backdrop(PixelFormat::Xrgb8888);
        PixelBuffer actual = expected;
        const PixelBuffer& picture = list[static_cast<size_t>(sprite.picture)];
        Rasterizer::drawSpriteAffine(picture, sprite.cell, expected, sprite.transform, 0xC0FFE0D0u);
        Rasterizer::drawSprite(picture, sprite.cell, actual, sprite.transform, 0xC0FFE0D0u, GetParam().kernel);
        ASSERT_EQ(firstDifference(expected, actual), "") << sprite.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, SpriteSpansMatch,
                         ::testing::Values(KernelCase{"OnePixelAStep", QuadKernel::Spans},
                                           KernelCase{"EightPixelsAStep", QuadKernel::WideSpans},
                                           KernelCase{"EightPixelsAStepAvx512", QuadKernel::WideSpansAvx512}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
