/*
 * Checks a synthetic font whose glyph shapes follow from the requested height alone, and the text
 * line renderer built on it. Each test opens a font through its own service and asks for metrics,
 * glyphs or a finished line, so no state passes between tests. Because the glyphs are plain boxes,
 * exact pixel positions and alphas can be written down by hand.
 */
#include "platform/gfx/TextLine.h"
#include "platform/headless/SyntheticFontService.h"

#include <gtest/gtest.h>

#include <string>

using platform::gfx::FontRequest;
using platform::gfx::Image;
using platform::headless::SyntheticFontService;

namespace {

struct MetricCase {
    // Also the advance of a full-width character, so the table needs no column for it.
    int32_t height;
    int32_t ascent;
    // Half the height rounded up: 15 gives 8, 23 gives 12.
    int32_t halfWidth;
};

class SyntheticMetrics : public ::testing::TestWithParam<MetricCase> {};

TEST_P(SyntheticMetrics, FollowTheFaceModel)
{
    const MetricCase& c = GetParam();
    SyntheticFontService service;
    auto font = service.open(FontRequest{c.height, 0, 0, u"ＭＳ ゴシック"});
    EXPECT_EQ(font->metrics().height, c.height);
    EXPECT_EQ(font->metrics().ascent, c.ascent);
    // Ascent and descent must fill the height exactly: at 23, 20 above the baseline and 3 below.
    EXPECT_EQ(font->metrics().descent, c.height - c.ascent);
    EXPECT_EQ(font->advance(u'A'), c.halfWidth);
    EXPECT_EQ(font->advance(u' '), c.halfWidth);
    EXPECT_EQ(font->advance(u'ｱ'), c.halfWidth);
    EXPECT_EQ(font->advance(u'あ'), c.height);
    EXPECT_EQ(font->advance(u'\u3000'), c.height);
    EXPECT_EQ(font->advance(u'▼'), c.height);
    EXPECT_EQ(font->advance(u'…'), c.height);
    EXPECT_EQ(platform::gfx::measureText(*font, u"＠").width, c.height);
    EXPECT_EQ(platform::gfx::measureText(*font, u"＠").height, c.height);
}

// The height names each case, and test names must be unique, so a height may appear only once.
INSTANTIATE_TEST_SUITE_P(Heights, SyntheticMetrics,
                         ::testing::Values(MetricCase{15, 13, 8}, MetricCase{20, 18, 10}, MetricCase{21, 18, 11},
                                           MetricCase{23, 20, 12}, MetricCase{25, 22, 13}, MetricCase{36, 32, 18}),
                         [](const auto& info) { return "height" + std::to_string(info.param.height); });

TEST(SyntheticFont, FaceNameDoesNotMatter)
{
    SyntheticFontService service;
    for (const char16_t* face : {u"ＭＳ ゴシック", u"default", u"", u"no such face"}) {
        EXPECT_EQ(service.open(FontRequest{23, 0, 0, face})->metrics().ascent, 20);
    }
}

TEST(SyntheticFont, GlyphIsABoxOnePixelInsideTheCell)
{
    SyntheticFontService service;
    auto font = service.open(FontRequest{23, 0, 0, u""});
    platform::gfx::GlyphBitmap g = font->glyph(u'A');
    EXPECT_EQ(g.advance, 12);
    EXPECT_EQ(g.boxWidth, 10);
    EXPECT_EQ(g.boxHeight, 21);
    EXPECT_EQ(g.originX, 1);
    // The baseline lies 20 rows below the cell's top; the box starts one row down, hence 19.
    EXPECT_EQ(g.originY, 19);
    EXPECT_EQ(g.level(0, 0), 8);
    EXPECT_EQ(g.level(9, 20), 8);
    EXPECT_EQ(g.level(1, 1), 16);
    EXPECT_EQ(font->glyph(u' ').boxWidth, 0);
    EXPECT_EQ(font->glyph(u'\u3000').boxWidth, 0);
}

// "A" then "あ" at height 23 in a translucent red: border level 8 gives
// (128 / 255) * 127 = 63, the interior the colour's own alpha.
TEST(TextLine, RendersCellsSideBySideWithTheLevelAlphas)
{
    SyntheticFontService service;
    auto font = service.open(FontRequest{23, 0, 0, u""});
    Image line = platform::gfx::renderTextLine(*font, u"Aあ", 0x80FF0000);
    // An assertion that stops the test, since the pixel reads below rely on this size.
    ASSERT_EQ(line.width, 12 + 23);
    ASSERT_EQ(line.height, 23);
    EXPECT_EQ(line.at(0, 0), 0u);
    EXPECT_EQ(line.at(0, 5), 0u);
    EXPECT_EQ(line.at(1, 1), 0x3FFF0000u);
    EXPECT_EQ(line.at(2, 2), 0x80FF0000u);
    EXPECT_EQ(line.at(10, 21), 0x3FFF0000u);
    // Columns 11 and 12 are the margins of the two neighbouring cells: the first box covers
    // columns 1 to 10, the second 13 to 33.
    EXPECT_EQ(line.at(11, 10), 0u);
    EXPECT_EQ(line.at(12, 10), 0u);
    EXPECT_EQ(line.at(13, 1), 0x3FFF0000u);
    EXPECT_EQ(line.at(14, 2), 0x80FF0000u);
    EXPECT_EQ(line.at(33, 21), 0x3FFF0000u);
    EXPECT_EQ(line.at(34, 21), 0u);
    EXPECT_EQ(line.at(20, 22), 0u);
}

// A space has no box but still advances the line, here by 10 and then 20.
TEST(TextLine, SpacesStayEmpty)
{
    SyntheticFontService service;
    auto font = service.open(FontRequest{20, 0, 0, u""});
    Image line = platform::gfx::renderTextLine(*font, u" \u3000", 0xFFFFFFFF);
    EXPECT_EQ(line.width, 10 + 20);
    EXPECT_EQ(line.height, 20);
    EXPECT_EQ(line, Image(30, 20));
}

// Level 16 is full cover and fractions are dropped: 15 of 16 at alpha 51 is 47.8, giving 47.
TEST(TextLine, LevelAlphaFormula)
{
    EXPECT_EQ(platform::gfx::glyphAlpha(16, 200), 200u);
    EXPECT_EQ(platform::gfx::glyphAlpha(8, 255), 127u);
    EXPECT_EQ(platform::gfx::glyphAlpha(1, 255), 15u);
    EXPECT_EQ(platform::gfx::glyphAlpha(15, 255), 239u);
    EXPECT_EQ(platform::gfx::glyphAlpha(15, 51), 47u);
    EXPECT_EQ(platform::gfx::glyphAlpha(8, 0), 0u);
}

}  // namespace
