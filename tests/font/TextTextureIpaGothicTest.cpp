/*
 * Checks the size and pixels of textures that Texture makes from strings with the real face. The
 * fixture puts the FreeType service over the headless platform, installs the result, and makes a
 * headless device for the textures. The tests are skipped when the face is unavailable.
 */
#include "classlib/awt/FontRecord.h"
#include "classlib/dxt/material/Texture.h"
#include "platform/font/FreeTypeFontService.h"
#include "platform/gfx/Device.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/OtherFonts.h"

#include <gtest/gtest.h>

using kolt::awt::FontRecord;
using kolt::dxt::material::Texture;

namespace {

class IpaGothicText : public morva::test::HeadlessTest {
protected:
    void SetUp() override
    {
        try {
            face_.ensureAvailable();
        } catch (const platform::gfx::FontUnavailable& e) {
            GTEST_SKIP() << e.what();
        }
        device_ = morva::test::makeDevice(headless().graphicsBackend());
    }

    platform::font::FreeTypeFontService face_;
    // The order of these members matters: real_ refers to face_, and install_ to real_, so each
    // must be built after the one it uses and destroyed before it.
    morva::test::OtherFonts real_{headless(), face_};
    platform::PlatformInstall install_{real_};
    std::unique_ptr<platform::gfx::Device> device_;
};

TEST_F(IpaGothicText, AtSignIsASquareOfTheHeightAndAsciiHalfOfIt)
{
    Texture texture;
    ASSERT_TRUE(texture.createStringTexture(device_.get(), FontRecord(), u"＠", 0xFFFFFFFFu));
    EXPECT_EQ(texture.getWidth(), 23);
    EXPECT_EQ(texture.getHeight(), 23);
    ASSERT_TRUE(texture.createStringTexture(device_.get(), FontRecord(), u"Button-10", 0xFFFFFFFFu));
    EXPECT_EQ(texture.getWidth(), 9 * 12);
    EXPECT_EQ(texture.getHeight(), 23);

    // Real glyphs: some pixels fully covered, some partly, all in white.
    bool full = false;
    bool partial = false;
    // The texture now holds "Button-10", since the second call replaced the at sign.
    for (uint32_t pixel : texture.getTexture()->pixels().pixels()) {
        const uint32_t alpha = pixel >> 24;
        // An untouched pixel is zero throughout; a drawn one keeps full white and varies only in
        // alpha.
        EXPECT_TRUE(pixel == 0 || (pixel & 0x00FFFFFFu) == 0x00FFFFFFu) << std::hex << pixel;
        full = full || alpha == 255;
        partial = partial || (alpha > 0 && alpha < 255);
    }
    EXPECT_TRUE(full);
    EXPECT_TRUE(partial);
}

TEST_F(IpaGothicText, LinesOfASignBoardStackAtTheirHeight)
{
    Texture texture;
    ASSERT_TRUE(texture.createStringTexture(device_.get(), FontRecord(20, u"ＭＳ ゴシック"), u"看板の文字\nabc\n",
                                            0xFFFFFFFFu));
    // The widest line sets the width: five full-width characters at 20, against 30 for "abc".
    EXPECT_EQ(texture.getWidth(), 5 * 20);
    // The closing line break opens a third, empty line that still takes its 20 rows.
    EXPECT_EQ(texture.getHeight(), 3 * 20);
}

}  // namespace
