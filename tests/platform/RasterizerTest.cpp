#include "platform/gfx/Rasterizer.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using platform::gfx::Pipeline;
using platform::gfx::PixelBuffer;
using platform::gfx::PixelFormat;
using platform::gfx::Rasterizer;
using platform::gfx::Rect;

namespace {

struct PixelCase {
    Pipeline pipeline;
    uint32_t dst;
    uint32_t texel;
    uint32_t colour;
    uint32_t expected;
};

class BlendPixel : public ::testing::TestWithParam<PixelCase> {};

TEST_P(BlendPixel, ComputesThePipeline)
{
    const PixelCase& c = GetParam();
    EXPECT_EQ(Rasterizer::blendPixel(c.pipeline, c.dst, c.texel, c.colour), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pipelines, BlendPixel,
    ::testing::Values(
        // sprite: texel x colour, then source alpha over the destination
        PixelCase{Pipeline::Sprite, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
        PixelCase{Pipeline::Sprite, 0xFF000000, 0x80FF0000, 0xFFFFFFFF, 0xFF800000},
        PixelCase{Pipeline::Sprite, 0xFF102030, 0x00FFFFFF, 0xFFFFFFFF, 0xFF102030},  // alpha 0 writes nothing
        PixelCase{Pipeline::Sprite, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000},  // a black shadow colour
        PixelCase{Pipeline::Sprite, 0xFF000000, 0xFFFFFFFF, 0x80FFFFFF, 0xFF808080},
        // alpha quads: texel alpha x A
        PixelCase{Pipeline::AlphaLinear, 0xFF000000, 0xFFFF0000, 0xA0FFFFFF, 0xFFA00000},
        PixelCase{Pipeline::AlphaPoint, 0xFF000000, 0x00FF0000, 0xA0FFFFFF, 0xFF000000},
        // add: d + t.rgb x A, clamped; the texel's alpha does not count
        PixelCase{Pipeline::Add, 0xFF804020, 0x00808080, 0xFFFFFFFF, 0xFFFFC0A0},
        PixelCase{Pipeline::Add, 0xFF000000, 0xFF808080, 0x80FFFFFF, 0xFF404040},
        // subtract: d x (1 - t) - t x A, clamped at 0; a keyed texel leaves d
        PixelCase{Pipeline::Subtract, 0xFFFFFFFF, 0xFF404040, 0x40FFFFFF, 0xFFAFAFAF},
        PixelCase{Pipeline::Subtract, 0xFF808080, 0x00000000, 0xFFFFFFFF, 0xFF808080},
        PixelCase{Pipeline::Subtract, 0xFF101010, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000},
        // opaque: t.rgb x diffuse.rgb, keyed texels black
        PixelCase{Pipeline::Opaque, 0xFFFFFFFF, 0x00000000, 0xFFFFFFFF, 0xFF000000},
        PixelCase{Pipeline::Opaque, 0xFFFFFFFF, 0x80FF8040, 0xFF808080, 0xFF804020},
        PixelCase{Pipeline::Copy, 0xFF000000, 0x00123456, 0, 0xFF123456}),
    morva::test::RowName());

PixelBuffer numbered(int w, int h)
{
    PixelBuffer b(w, h, PixelFormat::Xrgb8888);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            b.row(y)[x] = 0xFF000000u | static_cast<uint32_t>(y << 8 | x);
        }
    }
    return b;
}

struct CopyCase {
    Rect rect;
    platform::gfx::Point at;
    bool drawn;
    Rect covered;  // in the destination
    platform::gfx::Point firstSource;
};

class CopyClip : public ::testing::TestWithParam<CopyCase> {};

// A copy that does not fit is cut to what lies inside both surfaces rather
// than dropped.
TEST_P(CopyClip, CopiesWhatLiesInsideBothSurfaces)
{
    const CopyCase& c = GetParam();
    PixelBuffer source = numbered(20, 10);
    PixelBuffer target(16, 12, PixelFormat::Xrgb8888);
    EXPECT_EQ(Rasterizer::copyRect(source, c.rect, target, c.at), c.drawn);
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const bool inside = x >= c.covered.left && x < c.covered.right && y >= c.covered.top && y < c.covered.bottom;
            const uint32_t expected =
                inside ? 0xFF000000u | static_cast<uint32_t>((c.firstSource.y + y - c.covered.top) << 8 |
                                                             (c.firstSource.x + x - c.covered.left))
                       : 0xFF000000u;
            ASSERT_EQ(target.at(x, y), expected) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rects, CopyClip,
                         ::testing::Values(CopyCase{{0, 0, 4, 3}, {2, 1}, true, {2, 1, 6, 4}, {0, 0}},
                                           CopyCase{{15, 0, 25, 3}, {0, 0}, true, {0, 0, 5, 3}, {15, 0}},
                                           CopyCase{{0, 0, 20, 10}, {-3, -2}, true, {0, 0, 16, 8}, {3, 2}},
                                           CopyCase{{0, 0, 20, 10}, {10, 8}, true, {10, 8, 16, 12}, {0, 0}},
                                           CopyCase{{0, 5, 20, 15}, {0, 0}, true, {0, 0, 16, 5}, {0, 5}},
                                           CopyCase{{0, 0, 4, 4}, {16, 0}, false, {0, 0, 0, 0}, {0, 0}},
                                           CopyCase{{-4, -4, 0, 0}, {0, 0}, false, {0, 0, 0, 0}, {0, 0}}),
                         morva::test::RowName());

TEST(Rasterizer, AUnitBlitCopiesTexelsExactlyAndBlendsByAlpha)
{
    PixelBuffer texture(4, 2, PixelFormat::Argb8888, 32);
    const uint32_t texels[2][4] = {{0xFFFF0000, 0x00FFFFFF, 0x800000FF, 0xFF00FF00},
                                   {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            texture.row(y)[x] = texels[y][x];
        }
    }
    PixelBuffer target(8, 4, PixelFormat::Xrgb8888);
    Rasterizer::blit(texture, {0, 0, 4, 2}, target, {3, 1}, Pipeline::Sprite, 0xFFFFFFFF);
    EXPECT_EQ(target.at(3, 1), 0xFFFF0000u);
    EXPECT_EQ(target.at(4, 1), 0xFF000000u);
    EXPECT_EQ(target.at(5, 1), 0xFF000080u);
    EXPECT_EQ(target.at(5, 2), 0xFF070809u);
    EXPECT_EQ(target.at(6, 2), 0xFF0A0B0Cu);
    EXPECT_EQ(target.at(7, 2), 0xFF000000u);

    PixelBuffer mirrored(8, 4, PixelFormat::Xrgb8888);
    Rasterizer::blit(texture, {0, 0, 4, 2}, mirrored, {6, 0}, Pipeline::Copy, 0, true, false);
    EXPECT_EQ(mirrored.at(6, 1), 0xFF0A0B0Cu);  // the far texel first, the rest cut at the edge
    EXPECT_EQ(mirrored.at(7, 1), 0xFF070809u);
}

TEST(Rasterizer, HashesIgnorePaddingAndTheUnusedByte)
{
    PixelBuffer a(3, 2, PixelFormat::Xrgb8888);
    PixelBuffer b(3, 2, PixelFormat::Xrgb8888, 64);
    Rasterizer::clear(a, 0x00112233);
    Rasterizer::clear(b, 0xFF112233);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_EQ(a.at(2, 1), 0xFF112233u);
}

// A buffer made for overwriting leaves its pixels to the writer but still
// clears the padding a texture upload copies with each row.
TEST(Rasterizer, ABufferForOverwritingClearsItsRowPadding)
{
    PixelBuffer buffer(3, 2, PixelFormat::Argb8888, 32, PixelBuffer::ForOverwrite{});
    ASSERT_EQ(buffer.pitch(), 32);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            buffer.row(y)[x] = 0x80FF0000u;
        }
        for (int x = 3; x < 8; ++x) {
            EXPECT_EQ(buffer.row(y)[x], 0u) << "padding word " << x << " of row " << y;
        }
    }
    PixelBuffer cleared(3, 2, PixelFormat::Argb8888, 32);
    Rasterizer::clear(cleared, 0x80FF0000u);
    EXPECT_EQ(buffer.hash(), cleared.hash());
}

// A decoded picture's pixels taken over as a buffer: its rows are the
// picture's, a copy of the buffer is a buffer of its own, and a picture
// short of pixels reads 0 where they are missing.
TEST(Rasterizer, ABufferTakesOverAPicturesPixels)
{
    platform::gfx::ImagePixels pixels = {1, 2, 3, 4, 5, 6};
    const uint32_t* storage = pixels.data();
    PixelBuffer adopted(std::move(pixels), 3, 2, PixelFormat::Argb8888);
    EXPECT_EQ(adopted.pitch(), 12);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(std::as_const(adopted).bits()), storage);
    EXPECT_EQ(adopted.at(2, 0), 3u);
    EXPECT_EQ(adopted.at(0, 1), 4u);

    PixelBuffer copy = adopted;
    copy.row(1)[2] = 60;
    EXPECT_EQ(adopted.at(2, 1), 6u);
    EXPECT_EQ(copy.at(2, 1), 60u);
    Rasterizer::clear(adopted, 0x80FF0000u);
    EXPECT_EQ(adopted.at(1, 1), 0x80FF0000u);
    EXPECT_EQ(copy.at(1, 1), 5u);

    const PixelBuffer cut(platform::gfx::ImagePixels{7, 8}, 2, 2, PixelFormat::Argb8888);
    EXPECT_EQ(cut.pixels(), (std::vector<uint32_t>{7, 8, 0, 0}));
}

}  // namespace
