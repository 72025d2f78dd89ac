/*
 * Draws text into a texture and checks the result pixel by pixel. Each drawing test goes through
 * render(), which makes the string texture and hands back its pixels. expectBox() then checks the
 * cell of one visible character and expectClear() a stretch without one, so together they cover
 * the whole picture and stray pixels show up too. The remaining tests cover refused and failed
 * calls, which must leave the texture as it was.
 */
#include "classlib/awt/FontRecord.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/Exception.h"
#include "tests/dxt/TextureFixture.h"
#include "tests/support/OtherFonts.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

using kolt::KString;
using kolt::awt::FontRecord;
using kolt::dxt::material::Texture;
using platform::gfx::Image;
using platform::gfx::Resource;

namespace {

// The synthetic font draws each visible character as a box one pixel inside
// its cell: a border of level 8 around an interior of level 16. At height 23
// the ascent is 20, so a box fills cell rows 1 to 21.
class TextTexture : public morva::test::TextureFixture {
protected:
    // Reports a refused call without ending the test. Without a texture it returns an empty image,
    // so the caller's check of the size fails instead of a null texture being read.
    Image render(const KString& text, uint32_t colour, int height = 23)
    {
        EXPECT_TRUE(texture.createStringTexture(device(), FontRecord(height, u"ＭＳ ゴシック"), text, colour));
        return texture.getTexture() != nullptr ? pixelsOf(*texture.getTexture()) : Image();
    }

    // The box of a character whose cell starts at (left, top) and is
    // `advance` wide in a line of height 23.
    static void expectBox(const Image& image, int left, int top, int advance, uint32_t border, uint32_t interior)
    {
        for (int y = 0; y < 23; ++y) {
            for (int x = 0; x < advance; ++x) {
                // The outermost pixel on each side stays clear: an advance of 12 gives box columns
                // 1 to 10, an advance of 23 gives 1 to 21.
                const bool inside = x >= 1 && x <= advance - 2 && y >= 1 && y <= 21;
                const bool edge = inside && (x == 1 || x == advance - 2 || y == 1 || y == 21);
                const uint32_t expected = !inside ? 0u : edge ? border : interior;
                // The assertion leaves only this helper, so a wrong box is reported once, at its
                // first bad pixel, and the test goes on.
                ASSERT_EQ(image.at(left + x, top + y), expected) << "x " << left + x << " y " << top + y;
            }
        }
    }

    // Right and bottom are exclusive: (23, 23, 24, 46) is the single column 23 over the rows 23 to
    // 45.
    static void expectClear(const Image& image, int left, int top, int right, int bottom)
    {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                ASSERT_EQ(image.at(x, y), 0u) << "x " << x << " y " << y;
            }
        }
    }

    Texture texture;
};

TEST_F(TextTexture, OneLetterIsOneHalfWidthCellOfTheFontsHeight)
{
    const Image image = render(u"A", 0xFFFFFFFFu);
    ASSERT_EQ(image.width, 12);
    ASSERT_EQ(image.height, 23);
    // Under full alpha, level 8 gives (8 x 255) >> 4 = 127, which is 0x7F, and level 16 gives 255.
    expectBox(image, 0, 0, 12, 0x7FFFFFFFu, 0xFFFFFFFFu);
    EXPECT_EQ(texture.getWidth(), 12);
    EXPECT_EQ(texture.getCellHeight(), 23);
    EXPECT_EQ(texture.getAlpha(), 255);
}

TEST_F(TextTexture, LevelsScaleTheColoursAlphaAndKeepItsColour)
{
    // Level 8 under alpha 0x80: 128 x ((8 x 255) >> 4) / 255 = 63.
    const Image image = render(u"あ", 0x80402010u);
    ASSERT_EQ(image.width, 23);
    expectBox(image, 0, 0, 23, 0x3F402010u, 0x80402010u);
}

TEST_F(TextTexture, LinesStackLeftAlignedAndAnEmptyLineIsAsHighAsASpace)
{
    const Image image = render(u"A\n\nB", 0xFFFFFFFFu);
    ASSERT_EQ(image.width, 12);
    ASSERT_EQ(image.height, 3 * 23);
    // Both letters start at column 0, and the second at row 46, below two lines of 23 rows.
    expectBox(image, 0, 0, 12, 0x7FFFFFFFu, 0xFFFFFFFFu);
    expectClear(image, 0, 23, 12, 46);
    expectBox(image, 0, 46, 12, 0x7FFFFFFFu, 0xFFFFFFFFu);
}

TEST_F(TextTexture, TheWidestLineGivesTheWidthAndTheRestIsClear)
{
    const Image image = render(u"AB\nあ", 0xFFFFFFFFu);
    // Two half-width cells make 24, one more than the full-width character below them, so column
    // 23 of the second line has to be clear.
    ASSERT_EQ(image.width, 24);
    ASSERT_EQ(image.height, 46);
    expectBox(image, 0, 0, 12, 0x7FFFFFFFu, 0xFFFFFFFFu);
    expectBox(image, 12, 0, 12, 0x7FFFFFFFu, 0xFFFFFFFFu);
    expectBox(image, 0, 23, 23, 0x7FFFFFFFu, 0xFFFFFFFFu);
    expectClear(image, 23, 23, 24, 46);
}

TEST_F(TextTexture, SpacesAndLineBreaksAloneAreClearPictures)
{
    // One break makes two empty lines: 2 x 23 rows, as wide as a half-width space.
    Image image = render(u"\n", 0xFFFFFFFFu);
    EXPECT_EQ(image.width, 12);
    EXPECT_EQ(image.height, 46);
    expectClear(image, 0, 0, 12, 46);
    image = render(u"　 ", 0xFFFFFFFFu, 20);
    EXPECT_EQ(image.width, 20 + 10);
    EXPECT_EQ(image.height, 20);
    expectClear(image, 0, 0, 30, 20);
}

TEST_F(TextTexture, ATransparentColourChangesNothing)
{
    // Gives the texture something to lose, so that the refused call below can be seen to keep it.
    render(u"Button-1", 0xFFFFFFFFu);
    ASSERT_EQ(texture.getWidth(), 8 * 12);
    EXPECT_FALSE(texture.createStringTexture(device(), FontRecord(), u"x", 0x00FFFFFFu));
    EXPECT_EQ(texture.getWidth(), 8 * 12);
    ASSERT_NE(texture.getTexture(), nullptr);
    EXPECT_EQ(live(Resource::Texture), 1);
    texture.release();
    EXPECT_EQ(live(Resource::Texture), 0);
    EXPECT_EQ(live(Resource::VertexBuffer), 0);
}

// A font service without any face: every request to open one throws.
class NoFace : public platform::gfx::FontService {
public:
    std::unique_ptr<platform::gfx::Font> open(const platform::gfx::FontRequest&) override
    {
        throw platform::gfx::FontUnavailable("install fonts-ipafont-gothic");
    }
};

TEST_F(TextTexture, AMissingFaceIsTheLibrarysException)
{
    NoFace none;
    // Each object is built from the one before it, and destruction in reverse order keeps each
    // alive as long as its user.
    morva::test::OtherFonts without(headless(), none);
    platform::PlatformInstall install(without);
    try {
        texture.createStringTexture(device(), FontRecord(), u"A", 0xFFFFFFFFu);
        FAIL() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(e.getMessage(), KString(u"install fonts-ipafont-gothic"));
    }
    EXPECT_EQ(texture.getTexture(), nullptr);
}

}  // namespace
