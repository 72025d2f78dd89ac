/*
 * Draws small pictures through the rasterizer's sprite and quad calls and compares the target with
 * pixels worked out by hand, by the single-pixel blend or by the affine path. Most sprite tests
 * hand one transform to drawSprite, which chooses a path and returns it, and several repeat the
 * draw with drawSpriteAffine on a second target that must come out identical. The quad tests build
 * four corners and check coverage, blending and colour interpolation. Targets start from a known
 * flat colour, so a pixel written outside the expected area shows up as a changed one. The tests
 * share no state, only the helpers that build pictures, quads and angles.
 */
#include "platform/gfx/Rasterizer.h"
#include "tests/support/KernelPictures.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::gfx::Pipeline;
using platform::gfx::PixelBuffer;
using platform::gfx::PixelFormat;
using platform::gfx::Rasterizer;
using platform::gfx::Rect;
using platform::gfx::SpritePath;
using platform::gfx::SpriteTransform;
using platform::gfx::Vertex;
using morva::test::solid;

namespace {

// The radians the drawing context hands the sprite for a game angle.
float spriteRadians(int angle) { return static_cast<float>(360 - angle % 360) * 0.017453292f; }

// An opaque picture in which no two texels are alike at the sizes used here: blue (x * 13 + 7)
// tells the column and green (y * 29) the row. A texel read from the wrong place therefore fails a
// comparison instead of passing by chance.
PixelBuffer numberedTexture(int w, int h)
{
    // The pitch is the row's bytes rounded up to a multiple of 16: 9 texels are 36 bytes and get
    // 48. Rows may thus end in padding, so a reader that steps by width instead of pitch goes
    // wrong from the second row on.
    PixelBuffer b(w, h, PixelFormat::Argb8888, (w * 4 + 15) / 16 * 16);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Red may pass 255, as at x = 15, y = 7 where it is 632. The excess lands in the alpha
            // bits, which are already set, so the texel stays opaque and red merely wraps.
            b.row(y)[x] = 0xFF000000u | static_cast<uint32_t>((x * 37 + y * 11) << 16 | (y * 29) << 8 | (x * 13 + 7));
        }
    }
    return b;
}

// Each call builds a new buffer, so a test can draw on one and compare with another. The colour
// 0xFF203040 is repeated as a literal wherever a test expects an untouched pixel; change them
// together.
PixelBuffer backdrop() { return solid(40, 30, 0xFF203040, PixelFormat::Xrgb8888); }

// The path is expected twice: from spritePath, which is asked beforehand, and from drawSprite,
// which reports what it did.
struct AngleCase {
    int angle;
    SpritePath path;
};

class SpriteAngle : public ::testing::TestWithParam<AngleCase> {};

// "No rotation" arrives as 2 pi less a little; only those angles may take
// the unit blit, and whatever path a draw takes gives the general path's
// pixels.
TEST_P(SpriteAngle, TakesItsPathAndMatchesTheGeneralOne)
{
    const PixelBuffer texture = numberedTexture(9, 7);
    SpriteTransform t;
    t.rotation = spriteRadians(GetParam().angle);
    // The 9 x 7 picture turns about (16, 12), which is translation plus centre. Its farthest
    // corner is about 6.4 pixels away, so at any angle it stays inside the 40 x 30 target and
    // clipping plays no part in the comparison.
    t.centreX = 4;
    t.centreY = 3;
    t.translateX = 12;
    t.translateY = 9;
    EXPECT_EQ(Rasterizer::spritePath(texture, {0, 0, 9, 7}, t), GetParam().path);

    PixelBuffer drawn = backdrop();
    PixelBuffer general = backdrop();
    EXPECT_EQ(Rasterizer::drawSprite(texture, {0, 0, 9, 7}, drawn, t, 0xFFFFFFFF), GetParam().path);
    Rasterizer::drawSpriteAffine(texture, {0, 0, 9, 7}, general, t, 0xFFFFFFFF);
    EXPECT_EQ(drawn.pixels(), general.pixels());
}

// 360 and -360 leave remainder 0 and so reach the sprite as the same full turn as 0. Angles 1 and
// 359 become 359 and 1 degrees, the nearest whole-degree neighbours of no rotation, and must
// already leave the unit blit.
INSTANTIATE_TEST_SUITE_P(Angles, SpriteAngle,
                         ::testing::Values(AngleCase{0, SpritePath::UnitBlit}, AngleCase{360, SpritePath::UnitBlit},
                                           AngleCase{-360, SpritePath::UnitBlit}, AngleCase{1, SpritePath::Affine},
                                           AngleCase{45, SpritePath::Affine}, AngleCase{89, SpritePath::Affine},
                                           AngleCase{180, SpritePath::Affine}, AngleCase{359, SpritePath::Affine}),
                         morva::test::RowName());

TEST(SpriteRaster, AnUnscaledDrawCopiesTexelsExactly)
{
    // The cell starts at (4, 2) rather than at the texture's corner, so forgetting the cell's
    // offset fails. Its 8 x 5 texels land on x 5 to 12 and y 3 to 7: pixel (5, 3) is texel (4, 2)
    // and pixel (12, 7) is texel (11, 6).
    const PixelBuffer texture = numberedTexture(16, 8);
    PixelBuffer target = backdrop();
    SpriteTransform t;
    t.rotation = spriteRadians(0);
    t.translateX = 5;
    t.translateY = 3;
    Rasterizer::drawSprite(texture, {4, 2, 12, 7}, target, t, 0xFFFFFFFF);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 5 && x < 13 && y >= 3 && y < 8;
            ASSERT_EQ(target.at(x, y), inside ? texture.at(x - 5 + 4, y - 3 + 2) : 0xFF203040u) << x << "," << y;
        }
    }
}

struct MirrorCase {
    float scaleX, scaleY;
};

class SpriteMirror : public ::testing::TestWithParam<MirrorCase> {};

// A negative scale mirrors the cell about its anchor: -1 on x puts the cell
// left of the translation, read from its far edge.
TEST_P(SpriteMirror, MirrorsTexelForTexel)
{
    const PixelBuffer texture = numberedTexture(6, 5);
    const MirrorCase& c = GetParam();
    SpriteTransform t;
    t.rotation = spriteRadians(0);
    t.scaleX = c.scaleX;
    t.scaleY = c.scaleY;
    t.translateX = 20;
    t.translateY = 10;
    PixelBuffer target = backdrop();
    EXPECT_EQ(Rasterizer::drawSprite(texture, {0, 0, 6, 5}, target, t, 0xFFFFFFFF), SpritePath::UnitBlit);
    // A mirrored side ends at the translation instead of starting there: 20 - 6 = 14 across and 10
    // - 5 = 5 down.
    const int left = c.scaleX < 0 ? 14 : 20, top = c.scaleY < 0 ? 5 : 10;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            // With x mirrored, pixel 14 reads texel 5 and pixel 19 reads texel 0, so the picture
            // is reversed without losing or repeating a column at either end.
            const int tx = c.scaleX < 0 ? 5 - x : x, ty = c.scaleY < 0 ? 4 - y : y;
            ASSERT_EQ(target.at(left + x, top + y), texture.at(tx, ty)) << x << "," << y;
        }
    }
    // The pixels just left and right of the picture must be untouched, which catches a mirrored
    // span that is off by one.
    EXPECT_EQ(target.at(left - 1, top), 0xFF203040u);
    EXPECT_EQ(target.at(left + 6, top), 0xFF203040u);
    PixelBuffer general = backdrop();
    Rasterizer::drawSpriteAffine(texture, {0, 0, 6, 5}, general, t, 0xFFFFFFFF);
    EXPECT_EQ(target.pixels(), general.pixels());
}

INSTANTIATE_TEST_SUITE_P(Scales, SpriteMirror,
                         ::testing::Values(MirrorCase{-1, 1}, MirrorCase{1, -1}, MirrorCase{-1, -1}),
                         morva::test::RowName());

// The covered rectangle is in target pixels, already cut to the 40 x 30 backdrop, with right and
// bottom exclusive.
struct StretchCase {
    float scaleX, scaleY;
    Rect covered;
};

class SpriteStretch : public ::testing::TestWithParam<StretchCase> {};

// A stretched 1 x 1 texture (fades, veils, transition bars) fills the
// rectangle it spans, also when a scale is negative.
TEST_P(SpriteStretch, FillsTheSpannedRectangle)
{
    const PixelBuffer dot = solid(1, 1, 0xFF000000);
    const StretchCase& c = GetParam();
    SpriteTransform t;
    t.rotation = spriteRadians(0);
    t.scaleX = c.scaleX;
    t.scaleY = c.scaleY;
    t.translateX = 10;
    t.translateY = 8;
    PixelBuffer target = backdrop();
    EXPECT_EQ(Rasterizer::drawSprite(dot, {0, 0, 1, 1}, target, t, 0x80FFFFFF), SpritePath::SolidFill);
    // The expected colour comes from the single-pixel blend, so this test is about which pixels
    // are filled; the blend's own arithmetic is checked against literals elsewhere.
    const uint32_t veiled = Rasterizer::blendPixel(Pipeline::Sprite, 0xFF203040, 0xFF000000, 0x80FFFFFF);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= c.covered.left && x < c.covered.right && y >= c.covered.top && y < c.covered.bottom;
            ASSERT_EQ(target.at(x, y), inside ? veiled : 0xFF203040u) << x << "," << y;
        }
    }
    PixelBuffer general = backdrop();
    Rasterizer::drawSpriteAffine(dot, {0, 0, 1, 1}, general, t, 0x80FFFFFF);
    EXPECT_EQ(target.pixels(), general.pixels());
}

INSTANTIATE_TEST_SUITE_P(Scales, SpriteStretch,
                         ::testing::Values(StretchCase{5, 3, {10, 8, 15, 11}}, StretchCase{-5, 3, {5, 8, 10, 11}},
                                           StretchCase{4, -6, {10, 2, 14, 8}}, StretchCase{100, 100, {10, 8, 40, 30}},
                                           StretchCase{2.5f, 1, {10, 8, 12, 9}}, StretchCase{1, 20, {10, 8, 11, 28}},
                                           StretchCase{3, -8, {10, 0, 13, 8}}, StretchCase{9, 20, {10, 8, 19, 28}}),
                         morva::test::RowName());

// An opaque fill is stored a vector at a time, its last part over the
// end of the part before: at every width about the stores' sizes it writes
// its rectangle whole and nothing beside it.
TEST(SpriteRaster, AnOpaqueFillWritesItsRectangleAlone)
{
    const PixelBuffer dot = solid(1, 1, 0xFF102030);
    // The widest fill ends at 3 + 70 = 73 on an 80 pixel row, which leaves pixels on both sides,
    // and rows 0 and 3 above and below, to reveal a store that runs over.
    for (int width = 1; width <= 70; ++width) {
        SpriteTransform t;
        t.rotation = spriteRadians(0);
        t.scaleX = static_cast<float>(width);
        t.scaleY = 2;
        t.translateX = 3;
        t.translateY = 1;
        PixelBuffer target = solid(80, 4, 0xFF203040, PixelFormat::Xrgb8888);
        ASSERT_EQ(Rasterizer::drawSprite(dot, {0, 0, 1, 1}, target, t, 0xFFFFFFFF), SpritePath::SolidFill);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 80; ++x) {
                const bool inside = x >= 3 && x < 3 + width && y >= 1 && y < 3;
                ASSERT_EQ(target.at(x, y), inside ? 0xFF102030u : 0xFF203040u) << width << ": " << x << "," << y;
            }
        }
    }
}

TEST(SpriteRaster, MagnificationIsBilinearAndMinificationPoint)
{
    PixelBuffer ramp(4, 1, PixelFormat::Argb8888);
    // Texels 2 and 3 lie outside the first draw's two-texel cell. Their values are far from 0xFF,
    // so blending one of them into the last pixel would show.
    const uint32_t texels[4] = {0xFF000000, 0xFF0000FF, 0xFF000010, 0xFF000020};
    for (int x = 0; x < 4; ++x) {
        ramp.row(0)[x] = texels[x];
    }
    SpriteTransform t;
    t.rotation = spriteRadians(0);
    t.scaleX = 2;
    PixelBuffer target = solid(12, 2, 0xFF000000, PixelFormat::Xrgb8888);
    Rasterizer::drawSprite(ramp, {0, 0, 2, 1}, target, t, 0xFFFFFFFF);
    // Centres at 0.25, 0.75, 1.25, 1.75 texels; clamped at the cell's edge.
    EXPECT_EQ(target.at(0, 0), 0xFF000000u);
    // The centre at 0.75 lies a quarter of the way from texel 0's middle to texel 1's: 255 / 4 is
    // 63.75, cut to 0x3F. The next pixel is three quarters along: 191.25, cut to 0xBF.
    EXPECT_EQ(target.at(1, 0), 0xFF00003Fu);
    EXPECT_EQ(target.at(2, 0), 0xFF0000BFu);
    // Without the clamp this centre would take a quarter of texel 2 and come out near 0xC3;
    // clamped to the cell it is texel 1 alone.
    EXPECT_EQ(target.at(3, 0), 0xFF0000FFu);

    // Halved, pixel 6's centre falls on 0.5 / 0.5 = 1.0 texel and pixel 7's on 3.0. A bilinear
    // sample at 1.0 would mix texels 0 and 1 half and half, so a whole 0xFF proves the point
    // sampling. The translation keeps this draw clear of the first one's pixels.
    t.scaleX = 0.5f;
    t.translateX = 6;
    Rasterizer::drawSprite(ramp, {0, 0, 4, 1}, target, t, 0xFFFFFFFF);
    EXPECT_EQ(target.at(6, 0), 0xFF0000FFu);  // texel 1, taken whole
    EXPECT_EQ(target.at(7, 0), 0xFF000020u);  // texel 3
    EXPECT_EQ(target.at(8, 0), 0xFF000000u);
}

// The centre lies in scaled space: a quarter turn (positive: clockwise on
// screen) about the middle of the picture keeps it in place and moves the
// top row to the right-hand column; a scaled picture turns about its scaled
// middle.
TEST(SpriteRaster, RotatesAboutTheCentreInScaledSpace)
{
    const PixelBuffer texture = numberedTexture(4, 4);
    SpriteTransform t;
    t.centreX = t.centreY = 2;
    t.translateX = t.translateY = 10;
    // The angle is given directly here, not through spriteRadians, which subtracts from 360
    // degrees and so turns the other way.
    t.rotation = 3.14159265f / 2;
    PixelBuffer target = backdrop();
    EXPECT_EQ(Rasterizer::drawSprite(texture, {0, 0, 4, 4}, target, t, 0xFFFFFFFF), SpritePath::Affine);
    // The turn is about (12, 12). Texel (0, 0) has its middle 1.5 left of and 1.5 above that
    // point; a clockwise quarter turn takes it to 1.5 right and 1.5 above, which is pixel (13,
    // 10).
    EXPECT_EQ(target.at(13, 10), texture.at(0, 0));
    EXPECT_EQ(target.at(13, 11), texture.at(1, 0));
    EXPECT_EQ(target.at(12, 11), texture.at(1, 1));
    EXPECT_EQ(target.at(10, 13), texture.at(3, 3));
    EXPECT_EQ(target.at(10, 10), texture.at(0, 3));
    EXPECT_EQ(target.at(9, 11), 0xFF203040u);
    EXPECT_EQ(target.at(14, 11), 0xFF203040u);

    t.scaleX = t.scaleY = 0.5f;  // minified: point samples, picture 2 x 2 about its middle (11, 11)
    t.centreX = t.centreY = 1;
    PixelBuffer small = backdrop();
    Rasterizer::drawSprite(texture, {0, 0, 4, 4}, small, t, 0xFFFFFFFF);
    // Pixel (11, 10) has its centre half a pixel right of and above (11, 11). Turned back and
    // divided by the scale, that is texel position (1.0, 1.0), hence texel (1, 1); pixel (10, 11)
    // likewise gives (3.0, 3.0).
    EXPECT_EQ(small.at(11, 10), texture.at(1, 1));
    EXPECT_EQ(small.at(10, 11), texture.at(3, 3));
    EXPECT_EQ(small.at(12, 10), 0xFF203040u);
    EXPECT_EQ(small.at(10, 9), 0xFF203040u);
}

// Corners run top left, top right, bottom left, bottom right, so entries 1 and 3 are the
// right-hand ones. Tests that build or recolour quads depend on this order. Texture coordinates 0
// to 1 span the whole texture, and passing l greater than r yields a quad that is turned over.
std::array<Vertex, 4> rectangleQuad(float l, float t, float r, float b, uint32_t diffuse)
{
    return {Vertex{l, t, 0, 1, diffuse, 0, 0}, Vertex{r, t, 0, 1, diffuse, 1, 0}, Vertex{l, b, 0, 1, diffuse, 0, 1},
            Vertex{r, b, 0, 1, diffuse, 1, 1}};
}

// The colour is the sprite's tint or the diffuse of all four corners, depending on the pipeline.
struct PipelineCase {
    Pipeline pipeline;
    uint32_t dst, texel, colour, expected;
};

class QuadPipeline : public ::testing::TestWithParam<PipelineCase> {};

// Each pipeline drawn whole through a real quad (the sprite one through a
// sprite): every pixel the quad covers gets exactly the expected value,
// once (the two triangles never both take the diagonal).
TEST_P(QuadPipeline, GivesTheExpectedPixel)
{
    const PipelineCase& c = GetParam();
    // With a single texel, filtering and texture coordinates cannot alter the sample, so a wrong
    // pixel points to the blend or to the coverage.
    const PixelBuffer texel = solid(1, 1, c.texel);
    PixelBuffer target = solid(12, 10, c.dst, PixelFormat::Xrgb8888);
    // Scaling one texel by 6 x 5 at (3, 2) covers the same rectangle as the quad in the other
    // branch, so both share one check.
    if (c.pipeline == Pipeline::Sprite) {
        SpriteTransform t;
        t.rotation = spriteRadians(0);
        t.scaleX = 6;
        t.scaleY = 5;
        t.translateX = 3;
        t.translateY = 2;
        Rasterizer::drawSprite(texel, {0, 0, 1, 1}, target, t, c.colour);
    } else {
        Rasterizer::drawQuad(texel, rectangleQuad(3, 2, 9, 7, c.colour), target, c.pipeline);
    }
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 3 && x < 9 && y >= 2 && y < 7;
            ASSERT_EQ(target.at(x, y), inside ? c.expected : (c.dst | 0xFF000000u)) << x << "," << y;
        }
    }
}

// The last row tints and blends at once. Texel times colour gives alpha 0xC0 and rgb 80, 40, 00 in
// hex; over 0x40 grey, red is 128 * 192/255 + 64 * 63/255, about 112 or 0x70, green stays 0x40 and
// blue keeps 0x10 of the grey.
INSTANTIATE_TEST_SUITE_P(
    Sprite, QuadPipeline,
    ::testing::Values(PipelineCase{Pipeline::Sprite, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
                      PipelineCase{Pipeline::Sprite, 0xFF000000, 0x80FF0000, 0xFFFFFFFF, 0xFF800000},
                      PipelineCase{Pipeline::Sprite, 0xFF102030, 0x00FFFFFF, 0xFFFFFFFF, 0xFF102030},
                      PipelineCase{Pipeline::Sprite, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000},
                      PipelineCase{Pipeline::Sprite, 0xFF000000, 0xFFFFFFFF, 0x80FFFFFF, 0xFF808080},
                      PipelineCase{Pipeline::Sprite, 0xFF404040, 0xFF8080FF, 0xC0FF8000, 0xFF704010}),
    morva::test::RowName());
// In the last row a texel alpha of 0x80 leaves 127/255 of the white target under black, which is
// 0x7F.
INSTANTIATE_TEST_SUITE_P(
    Alpha, QuadPipeline,
    ::testing::Values(PipelineCase{Pipeline::AlphaLinear, 0xFF000000, 0xFFFF0000, 0xA0FFFFFF, 0xFFA00000},
                      PipelineCase{Pipeline::AlphaLinear, 0xFF102030, 0x00FF0000, 0xFFFFFFFF, 0xFF102030},
                      PipelineCase{Pipeline::AlphaLinear, 0xFFFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFF7F7F7F}),
    morva::test::RowName());
INSTANTIATE_TEST_SUITE_P(
    AlphaPoint, QuadPipeline,
    ::testing::Values(PipelineCase{Pipeline::AlphaPoint, 0xFF000000, 0xFF00FF00, 0xA0FFFFFF, 0xFF00A000},
                      PipelineCase{Pipeline::AlphaPoint, 0xFF000000, 0x00FF0000, 0xA0FFFFFF, 0xFF000000}),
    morva::test::RowName());
// Sums that pass 255 stop there: 0x80 + 0x80 and 0xF0 + 0x20 both give 0xFF instead of wrapping to
// a dark value.
INSTANTIATE_TEST_SUITE_P(
    Add, QuadPipeline,
    ::testing::Values(PipelineCase{Pipeline::Add, 0xFF804020, 0x00808080, 0xFFFFFFFF, 0xFFFFC0A0},
                      PipelineCase{Pipeline::Add, 0xFF000000, 0xFF808080, 0x80FFFFFF, 0xFF404040},
                      PipelineCase{Pipeline::Add, 0xFFF0F0F0, 0xFF202020, 0xFFFFFFFF, 0xFFFFFFFF}),
    morva::test::RowName());
// In the first row, 255 * (1 - 64/255) is 191, less 64 * 64/255, about 16, which leaves 175 or
// 0xAF.
INSTANTIATE_TEST_SUITE_P(
    Subtract, QuadPipeline,
    ::testing::Values(PipelineCase{Pipeline::Subtract, 0xFFFFFFFF, 0xFF404040, 0x40FFFFFF, 0xFFAFAFAF},
                      PipelineCase{Pipeline::Subtract, 0xFF808080, 0x00000000, 0xFFFFFFFF, 0xFF808080},
                      PipelineCase{Pipeline::Subtract, 0xFF101010, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}),
    morva::test::RowName());
// White targets show that the old pixel adds nothing, and the 0x80 alpha of the second texel shows
// that texel alpha is ignored: 0x80 * 0x80/255 is 0x40 with no share of the white.
INSTANTIATE_TEST_SUITE_P(
    Opaque, QuadPipeline,
    ::testing::Values(PipelineCase{Pipeline::Opaque, 0xFFFFFFFF, 0x00000000, 0xFFFFFFFF, 0xFF000000},
                      PipelineCase{Pipeline::Opaque, 0xFFFFFFFF, 0x80FF8040, 0xFF808080, 0xFF804020}),
    morva::test::RowName());

TEST(QuadRaster, AQuadTurnedOverIsNotDrawn)
{
    const PixelBuffer texel = solid(1, 1, 0xFFFFFFFF);
    PixelBuffer target = backdrop();
    // Left 9 and right 3 reverse the winding of the corners. White is added so that a single pixel
    // drawn by mistake would change the target.
    Rasterizer::drawQuad(texel, rectangleQuad(9, 2, 3, 7, 0xFFFFFFFF), target, Pipeline::Add);
    EXPECT_EQ(target.pixels(), backdrop().pixels());
}

// Two quads sharing an edge cover every pixel once: nothing is added twice.
TEST(QuadRaster, NeighbouringRotatedQuadsShareTheirEdge)
{
    // One layer turns black into 0x202020 and a second would make it 0x404040, so a pixel covered
    // twice is told apart by value alone.
    const PixelBuffer texel = solid(1, 1, 0xFF202020);
    PixelBuffer target = solid(40, 40, 0xFF000000, PixelFormat::Xrgb8888);
    const float c = std::cos(0.3f), s = std::sin(0.3f);
    auto corner = [&](float px, float py) { return std::pair{20 + px * c - py * s, 20 + px * s + py * c}; };
    for (int half = 0; half < 2; ++half) {
        // The halves span -10 to 0 and 0 to 10. Both compute the shared corners from the same
        // arguments, so the edge has identical coordinates in each quad; corners that differed by
        // rounding could leave gaps or overlaps.
        const float x0 = half == 0 ? -10.0f : 0.0f, x1 = x0 + 10.0f;
        auto [ax, ay] = corner(x0, -8);
        auto [bx, by] = corner(x1, -8);
        auto [cx, cy] = corner(x0, 8);
        auto [dx, dy] = corner(x1, 8);
        const std::array<Vertex, 4> quad{Vertex{ax, ay, 0, 1, 0xFFFFFFFF, 0, 0}, Vertex{bx, by, 0, 1, 0xFFFFFFFF, 1, 0},
                                         Vertex{cx, cy, 0, 1, 0xFFFFFFFF, 0, 1}, Vertex{dx, dy, 0, 1, 0xFFFFFFFF, 1, 1}};
        Rasterizer::drawQuad(texel, quad, target, Pipeline::Add);
    }
    int covered = 0;
    for (uint32_t p : target.pixels()) {
        ASSERT_TRUE(p == 0xFF000000u || p == 0xFF202020u) << std::hex << p;
        covered += p == 0xFF202020u;
    }
    // The slanted rectangle has an area of 320, but the number of pixel centres inside it need not
    // equal that, hence the margin. A missing seam about 16 pixels long would exceed it.
    EXPECT_NEAR(covered, 20 * 16, 8);
}

}  // namespace

namespace {

// Corner colours are interpolated across the quad: alpha rising from the
// left edge to the right one adds more and more.
TEST(QuadRaster, CornerColoursAreInterpolated)
{
    const PixelBuffer texel = solid(1, 1, 0xFFFFFFFF);
    PixelBuffer target = solid(20, 4, 0xFF000000, PixelFormat::Xrgb8888);
    std::array<Vertex, 4> quad = rectangleQuad(0, 0, 20, 4, 0x00FFFFFF);
    // Raising both right-hand corners makes alpha depend on x alone, which is why row 2 must equal
    // row 0 below.
    quad[1].diffuse = quad[3].diffuse = 0xFFFFFFFF;
    Rasterizer::drawQuad(texel, quad, target, Pipeline::Add);
    uint32_t previous = 0;
    for (int x = 0; x < 20; ++x) {
        const uint32_t level = target.at(x, 2) & 0xFFu;
        EXPECT_GT(level, previous) << x;
        previous = level;
        EXPECT_EQ(target.at(x, 2), target.at(x, 0));
    }
    // Colour is taken at the pixel's centre: 255 * 0.5/20 is 6.4, giving 6, and 255 * 19.5/20 is
    // 248.6, giving 249.
    EXPECT_EQ(target.at(0, 1) & 0xFFu, 6u);     // alpha 0.5 / 20 of the way
    EXPECT_EQ(target.at(19, 1) & 0xFFu, 249u);
}

}  // namespace

namespace {

// Positions far off the screen or not numbers at all draw nothing and
// never reach an integer conversion out of range.
TEST(SpriteRaster, FarOffOrBrokenTransformsDrawNothing)
{
    const PixelBuffer texture = numberedTexture(8, 8);
    const PixelBuffer dot = solid(1, 1, 0xFFFFFFFF);
    const float nan = std::nanf("");
    // The values are, in order, scale x and y, centre x and y, rotation, and translation x and y.
    const SpriteTransform cases[] = {
        {1, 1, 0, 0, 0.5f, 1e12f, 1e12f}, {1, 1, 0, 0, spriteRadians(0), -3e9f, 5},
        {2, 2, 0, 0, nan, 5, 5},          {1, nan, 0, 0, 0, 5, 5},
        {1e30f, 1e30f, 0, 0, 0.3f, 0, 0},  {1e-30f, 1e-30f, 0, 0, 0.3f, 5, 5},
    };
    for (const SpriteTransform& t : cases) {
        PixelBuffer target = backdrop();
        Rasterizer::drawSprite(texture, {0, 0, 8, 8}, target, t, 0xFFFFFFFF);
        Rasterizer::drawSprite(dot, {0, 0, 1, 1}, target, t, 0x80FFFFFF);
    }
    PixelBuffer target = backdrop();
    SpriteTransform fill;
    // This fill is huge yet crosses the screen, from -5e11 to 5e11, so it must be clipped rather
    // than dropped: the last column of row 1 has to turn white.
    fill.scaleX = 1e12f;
    fill.scaleY = 3;
    fill.translateX = -5e11f;
    Rasterizer::drawSprite(dot, {0, 0, 1, 1}, target, fill, 0xFFFFFFFF);
    EXPECT_EQ(target.at(39, 1), 0xFFFFFFFFu);
    Rasterizer::drawQuad(texture, rectangleQuad(-1e9f, 0, 1e9f, 10, 0xFFFFFFFF), target, Pipeline::Add);
    Rasterizer::drawQuad(texture, rectangleQuad(nan, 0, 10, 10, 0xFFFFFFFF), target, Pipeline::Add);
    // Row 20 lies below the three-row fill and both ten-row quads, so it must still show the
    // backdrop.
    EXPECT_EQ(target.at(5, 20), 0xFF203040u);
}

}  // namespace

namespace {

// Texels keyed, opaque and partly transparent in runs of every length, so
// that the row blit meets whole groups of each kind and mixed ones, at
// every offset of a row.
PixelBuffer patchyTexture(int w, int h)
{
    PixelBuffer b(w, h, PixelFormat::Argb8888, (w * 4 + 15) / 16 * 16);
    // A fixed seed gives the same picture on each run, so a failure can be repeated. The unsigned
    // multiplication wraps by definition, and the shift drops the low bits, which in such a
    // generator repeat after short periods.
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int y = 0; y < h; ++y) {
        int x = 0;
        while (x < w) {
            const uint32_t kind = next() % 3;
            const int run = static_cast<int>(next() % 19) + 1;
            // The inner loop advances x as well, and a run that reaches the row's end is cut
            // there, so no write goes past the width.
            for (int i = 0; i < run && x < w; ++i, ++x) {
                const uint32_t alpha = kind == 0 ? 0u : kind == 1 ? 255u : next() % 256;
                // Texels of alpha 0 still carry random colour, so a blit that copied them instead
                // of skipping them would differ from the general path.
                b.row(y)[x] = alpha << 24 | (next() & 0x00FFFFFFu);
            }
        }
    }
    return b;
}

// The unit blit of untinted texels, eight at a time where it can, gives the
// general path's pixels wherever the sprite lands.
TEST(SpriteRaster, ThePlainRowBlitMatchesTheGeneralPath)
{
    const PixelBuffer texture = patchyTexture(45, 13);
    // The 42 pixel wide cell lands at x = -8, -5, -2, 1, 4, 7 and 10, cut by the left edge at
    // first and by the right edge at the end. Between 30 and 40 pixels stay visible, and the
    // remainders after groups of eight are 2, 5, 0, 7, 4, 1 and 6.
    for (int at = -9; at < 12; at += 3) {
        SpriteTransform t;
        t.rotation = spriteRadians(0);
        t.translateX = static_cast<float>(at + 1);
        t.translateY = static_cast<float>(at / 3);
        PixelBuffer blit = backdrop();
        PixelBuffer general = backdrop();
        ASSERT_EQ(Rasterizer::drawSprite(texture, {2, 1, 44, 13}, blit, t, 0xFFFFFFFF), SpritePath::UnitBlit);
        Rasterizer::drawSpriteAffine(texture, {2, 1, 44, 13}, general, t, 0xFFFFFFFF);
        ASSERT_EQ(blit.pixels(), general.pixels()) << "at " << at;
    }
}

}  // namespace

namespace {

// A cell one texel wide has no part whose bilinear taps both lie inside
// it: turned upright and stretched, each pixel reads its own column only
// (clamped), never the picture's next column.
TEST(SpriteRaster, AOneTexelWideCellReadsOnlyItsOwnColumn)
{
    // Two sheets made with different neighbours are identical in column 3, the cell under test.
    // Any difference between their draws must therefore come from a texel outside the cell.
    const auto sheet = [](uint32_t neighbours) {
        PixelBuffer b(8, 13, PixelFormat::Argb8888);
        for (int y = 0; y < 13; ++y) {
            for (int x = 0; x < 8; ++x) {
                b.row(y)[x] = x == 3 ? 0xFF000000u | static_cast<uint32_t>(y * 0x101013) : neighbours;
            }
        }
        return b;
    };
    SpriteTransform t;
    t.scaleX = 60;
    t.scaleY = 3;
    // The centre is the middle of the scaled 60 x 39 picture, and the translation puts it at (20,
    // 15), the middle of the backdrop. Turned upright, the picture runs past the top and bottom of
    // the target.
    t.centreX = 30;
    t.centreY = 19.5f;
    t.translateX = 20 - t.centreX;
    t.translateY = 15 - t.centreY;
    t.rotation = spriteRadians(90);
    PixelBuffer first = backdrop();
    PixelBuffer second = backdrop();
    Rasterizer::drawSpriteAffine(sheet(0xFFFFFFFFu), {3, 0, 4, 13}, first, t, 0xFFFFFFFF);
    Rasterizer::drawSpriteAffine(sheet(0x00000000u), {3, 0, 4, 13}, second, t, 0xFFFFFFFF);
    // Two draws that left the backdrop untouched would also be equal, so this first makes sure
    // that something was drawn.
    EXPECT_NE(first.pixels(), backdrop().pixels());
    EXPECT_EQ(first.pixels(), second.pixels());
}

}  // namespace
