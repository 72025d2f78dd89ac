/*
 * Checks the metrics, glyph bitmaps and rendered lines that FreeTypeFontService gives for its real
 * face. Each test opens a font by pixel height through the fixture's service, then reads advances,
 * levels or pixels from it. When the service reports its face unavailable, the tests are skipped
 * rather than failed.
 */
#include "platform/font/FreeTypeFontService.h"
#include "platform/gfx/TextLine.h"

#include <gtest/gtest.h>

using platform::font::FreeTypeFontService;
using platform::gfx::FontRequest;

namespace {

class IpaGothic : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            service_.ensureAvailable();
        } catch (const platform::gfx::FontUnavailable& e) {
            GTEST_SKIP() << e.what();
        }
    }

    std::unique_ptr<platform::gfx::Font> open(int32_t height, const char16_t* face = u"ＭＳ ゴシック")
    {
        return service_.open(FontRequest{height, 0, 0, face});
    }

    FreeTypeFontService service_;
};

TEST_F(IpaGothic, AtSignAtHeight23IsASquareOf23)
{
    auto font = open(23);
    platform::gfx::TextExtent extent = platform::gfx::measureText(*font, u"＠");
    EXPECT_EQ(extent.width, 23);
    EXPECT_EQ(extent.height, 23);
    // Half of 23 is 11.5, so a half-width advance of 12 shows the half rounded up.
    EXPECT_EQ(font->advance(u'A'), 12);
    EXPECT_EQ(font->advance(u'1'), 12);
    EXPECT_EQ(font->metrics().ascent, 20);
    EXPECT_EQ(font->metrics().descent, 3);
}

TEST_F(IpaGothic, EveryFaceNameGivesTheSameFace)
{
    for (const char16_t* face : {u"default", u"", u"no such face"}) {
        auto font = open(21, face);
        EXPECT_EQ(font->advance(u'あ'), 21);
        // Half of 21 is 10.5, rounded up to 11.
        EXPECT_EQ(font->advance(u'x'), 11);
    }
}

TEST_F(IpaGothic, GlyphsHaveSeventeenLevelsInsideTheirCell)
{
    auto font = open(23);
    platform::gfx::GlyphBitmap g = font->glyph(u'あ');
    ASSERT_GT(g.boxWidth, 10);
    ASSERT_GT(g.boxHeight, 10);
    bool full = false;
    for (uint8_t level : g.levels) {
        // Levels run from 0 for no ink to 16 for full cover, which makes seventeen.
        EXPECT_LE(level, 16);
        full = full || level == 16;
    }
    EXPECT_TRUE(full);
    EXPECT_GE(g.originX, 0);
    EXPECT_LE(g.originX + g.boxWidth, 23);
    EXPECT_LE(g.originY, 20);
    // originY counts rows from the baseline up to the box top, so the rest of the box hangs below
    // it, within the descent of 3.
    EXPECT_LE(g.boxHeight - g.originY, 3);
}

TEST_F(IpaGothic, RendersALineDeterministically)
{
    auto font = open(23);
    platform::gfx::Image first = platform::gfx::renderTextLine(*font, u"Button-1　あ", 0xFFFFFFFF);
    platform::gfx::Image second = platform::gfx::renderTextLine(*font, u"Button-1　あ", 0xFFFFFFFF);
    // Eight half-width characters of 12, then the full-width space and あ at 23 each: 142.
    EXPECT_EQ(first.width, 8 * 12 + 23 + 23);
    EXPECT_EQ(first.height, 23);
    EXPECT_EQ(first, second);
    size_t drawn = 0;
    for (uint32_t pixel : first.pixels) {
        drawn += pixel != 0;
    }
    EXPECT_GT(drawn, 100u);
}

}  // namespace
