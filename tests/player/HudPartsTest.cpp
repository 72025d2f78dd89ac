/*
 * Checks the timing and states of the fading banners, the combo counter, the skill name and the
 * skill backdrop, one update at a time. Each test writes the pictures it needs, creates the part
 * from them, then drives it with the calls a scene would make and counts updates until its state
 * changes. Most of the expected numbers follow from a step per update, so changing a step in a
 * part moves the counts here. Little is drawn: the tests read states, alphas, positions and the
 * sprite queue instead of pixels.
 */
#include "classlib/dxt/material/Texture.h"
#include "player/hud/AlphaParts.h"
#include "player/hud/ComboDisplay.h"
#include "player/hud/SkillBackground.h"
#include "player/hud/SkillNameBanner.h"
#include "tests/player/HudFixture.h"

#include <gtest/gtest.h>

#include <string>

using morva::action::cmp::AlphaParts;
using morva::action::cmp::ComboDisplay;
using morva::action::cmp::ComboNumber;
using morva::action::cmp::IParts;
using morva::action::cmp::SkillBackground;
using morva::action::cmp::SkillNameBanner;
using kolt::dxt::material::Texture;

namespace {

class HudPartsTest : public morva::test::HudFixture {};

// The first three numbers go to AlphaParts: alpha gained per update, alpha lost per update, and
// updates held. The last three are the updates each phase must then take, the first and last being
// 255 divided by the step, rounded up.
struct BannerCase {
    const char* name;
    const char16_t* path;
    int fadeIn, fadeOut, hold;
    int inFrames, holdFrames, outFrames;
};

class BannerTimes : public HudPartsTest, public ::testing::WithParamInterface<BannerCase> {};

// Frames until the state changes, updating at least once.
int framesIn(AlphaParts& part, int state)
{
    // The count includes the update that leaves the state. The limit of 1000 ends the loop for a
    // part that never changes, and the caller's comparison then fails.
    int frames = 0;
    do {
        part.update();
        ++frames;
    } while (part.getPartState() == state && frames < 1000);
    return frames;
}

TEST_P(BannerTimes, FadeInHoldAndFadeOutTakeTheirFrames)
{
    writeHudPictures();
    const BannerCase& c = GetParam();
    AlphaParts part(300, c.fadeIn, c.fadeOut, c.hold);
    part.setX(400);
    part.create(device.get(), c.path);
    ASSERT_TRUE(part.hasPicture());
    EXPECT_EQ(part.getPicture()->getAlpha(), 0);
    EXPECT_FALSE(part.update()) << "hidden, it waits for the scene";
    part.startFadeIn();
    part.update();
    EXPECT_EQ(part.getPicture()->getAlpha(), c.fadeIn);
    // The 1 stands for the update made just above to check the first alpha step.
    EXPECT_EQ(1 + framesIn(part, IParts::PART_FADING_IN), c.inFrames);
    EXPECT_EQ(part.getPartState(), IParts::PART_HOLDING);
    EXPECT_EQ(part.getPicture()->getAlpha(), 255);
    EXPECT_EQ(framesIn(part, IParts::PART_HOLDING), c.holdFrames);
    EXPECT_EQ(part.getPartState(), IParts::PART_HOLD_OVER);
    EXPECT_TRUE(part.update());
    EXPECT_TRUE(part.update()) << "it stays up until the scene fades it";
    part.startFadeOut();
    EXPECT_EQ(framesIn(part, IParts::PART_FADING_OUT), c.outFrames);
    EXPECT_EQ(part.getPartState(), IParts::PART_HIDDEN);
    EXPECT_EQ(part.getPicture()->getAlpha(), 0);
}

// For Chapter, 31 steps of 8 reach 248 and the 32nd is capped at 255, then 51 steps of 5 go down
// to exactly 0. For Logo, 36 steps of 7 take off 252, so a 37th is needed.
INSTANTIATE_TEST_SUITE_P(
    Banners, BannerTimes,
    ::testing::Values(BannerCase{"Chapter", u"image\\action\\cmp\\start_chapter1.kte", 8, 5, 30, 32, 30, 51},
                      BannerCase{"Logo", u"image\\action\\cmp\\start.kte", 8, 7, 60, 32, 60, 37},
                      BannerCase{"End", u"image\\action\\cmp\\end_chapter.kte", 10, 3, 60, 26, 60, 85}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudPartsTest, ABannerWithoutAPictureIsNeverDrawn)
{
    AlphaParts part(100, 8, 5, 30);
    part.create(device.get(), nullptr);
    EXPECT_FALSE(part.hasPicture());
    // The fade is requested first, so that the draw below is not tried merely on a part nobody has
    // started.
    part.startFadeIn();
    part.update();
    part.draw(graphics.get());  // outside a sprite pass: it must not draw
    part.reset();
    EXPECT_EQ(part.getPartState(), IParts::PART_HIDDEN);
}

class ComboTest : public HudPartsTest {
protected:
    ComboTest()
    {
        // The pictures must be on disk before create reads them; the fixture makes them anew for
        // each test.
        writeHudPictures();
        combo.create(device.get(), 600);
    }

    // The digits shown, thousands first, '-' for a hidden one.
    std::string shown() const
    {
        // Digit 0 is the units, so counting down from 3 gives the number in reading order.
        std::string text;
        for (int i = 3; i >= 0; --i) {
            const ComboNumber& d = combo.digitAt(i);
            text += d.digitState == ComboNumber::DIGIT_HIDDEN ? '-' : static_cast<char>('0' + d.digit);
        }
        return text;
    }
    std::string states() const
    {
        // Same order as shown(). In the expected strings 0 is a hidden digit, 2 one that has just
        // changed and zooms, 3 one at rest and 4 one that fades.
        std::string text;
        for (int i = 3; i >= 0; --i) {
            text += static_cast<char>('0' + combo.digitAt(i).digitState);
        }
        return text;
    }

    ComboDisplay combo;
};

TEST_F(ComboTest, DigitsStandRightOfTheHaze)
{
    // The haze picture is 240 wide, and its centre gives the 120. The offsets below start at the
    // units; the step to the thousands is 10 pixels, not 11.
    EXPECT_EQ(combo.getLabelX(), 120);
    EXPECT_EQ(combo.getLabelY(), 155);
    const int offsets[] = {55, 44, 33, 23};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(combo.digitAt(i).x, 120 + offsets[i]) << i;
        EXPECT_EQ(combo.digitAt(i).y, 155);
        EXPECT_FLOAT_EQ(combo.digitAt(i).zoomStep, 0.2f);
    }
}

TEST_F(ComboTest, ANewDigitZoomsInForElevenUpdates)
{
    combo.setCombo(7);
    EXPECT_EQ(combo.getComboState(), ComboDisplay::COMBO_COUNTING);
    EXPECT_EQ(shown(), "---7");
    combo.update();
    // The zoom starts at 3.0 and loses 0.2 per update: 2.8 after one, 1.0 after ten. Only the
    // eleventh update moves the digit on to its resting state. Setting the same count again in
    // between must not restart the zoom.
    EXPECT_FLOAT_EQ(combo.digitAt(0).zoomScale, 2.8f);
    for (int i = 2; i <= 10; ++i) {
        combo.setCombo(7);
        combo.update();
    }
    EXPECT_FLOAT_EQ(combo.digitAt(0).zoomScale, 1.0f);
    EXPECT_EQ(combo.digitAt(0).digitState, ComboNumber::DIGIT_ZOOMING);
    combo.update();
    EXPECT_EQ(combo.digitAt(0).digitState, ComboNumber::DIGIT_SHOWN);
}

TEST_F(ComboTest, FromNineThousandNineHundredNinetyNineToTenThousandEveryDigitZooms)
{
    combo.setCombo(9999);
    for (int i = 0; i < 12; ++i) {
        combo.update();
    }
    EXPECT_EQ(states(), "3333");
    // Only the lowest four digits have a place, so 10000 reads 0000. Each digit goes from 9 to 0,
    // and a changed digit zooms again.
    combo.setCombo(10000);
    EXPECT_EQ(shown(), "0000");
    EXPECT_EQ(states(), "2222");
}

TEST_F(ComboTest, AJumpToTenShowsBothDigitsAndLeavesTheOthersHidden)
{
    combo.setCombo(10);
    EXPECT_EQ(shown(), "--10");
    EXPECT_EQ(states(), "0022");
    // No update runs between the two counts, so the units still carry the 2 from the first call,
    // while the tens change from 1 to 0 and the hundreds appear.
    combo.setCombo(100);
    EXPECT_EQ(shown(), "-100");
    EXPECT_EQ(states(), "0222") << "the tens' 0 is new to that digit, the units' is not";
}

TEST_F(ComboTest, AnEndedComboLingersThenFades)
{
    combo.setCombo(12);
    combo.update();
    combo.setCombo(0);
    EXPECT_EQ(combo.getComboState(), ComboDisplay::COMBO_COUNTING) << "the first 0 is a change of count";
    combo.update();
    // The second 0 in a row is no change of count, and that starts the lingering. It also brings
    // the two visible digits to rest at once, though their zoom has had only two updates.
    combo.setCombo(0);
    ASSERT_EQ(combo.getComboState(), ComboDisplay::COMBO_LINGERING);
    EXPECT_EQ(states(), "0033");
    int lingering = 0;
    while (combo.getComboState() == ComboDisplay::COMBO_LINGERING) {
        combo.setCombo(0);
        combo.update();
        ++lingering;
    }
    EXPECT_EQ(lingering, 62) << "the fade starts on the 62nd update";
    EXPECT_EQ(states(), "0044");
    int fading = 0;
    while (combo.getComboState() == ComboDisplay::COMBO_FADING) {
        combo.setCombo(0);
        combo.update();
        ++fading;
    }
    EXPECT_EQ(fading, 11);
    EXPECT_EQ(combo.getHitPicture()->getAlpha(), 0);
    EXPECT_EQ(states(), "0000");
}

TEST_F(ComboTest, ANewComboWhileFadingStartsAfresh)
{
    combo.setCombo(35);
    combo.update();
    combo.setCombo(0);
    combo.setCombo(0);
    // The fade starts on the 62nd update and lasts 11, so 65 updates stop in the middle of it.
    for (int i = 0; i < 65; ++i) {
        combo.update();
    }
    ASSERT_EQ(combo.getComboState(), ComboDisplay::COMBO_FADING);
    combo.setCombo(36);
    EXPECT_EQ(combo.getComboState(), ComboDisplay::COMBO_COUNTING);
    EXPECT_EQ(shown(), "--36");
    // The tens are 3 in both counts yet zoom again, because a combo begun during the fade treats
    // its digits as new.
    EXPECT_EQ(states(), "0022");
    EXPECT_EQ(combo.digitAt(0).digitAnimation->getAlpha(), 255);
    combo.reset();
    EXPECT_EQ(combo.getComboState(), ComboDisplay::COMBO_HIDDEN);
    EXPECT_EQ(combo.getShownCombo(), 0);
    EXPECT_EQ(combo.getHazePicture()->getAlpha(), 0);
}

TEST_F(HudPartsTest, TheSkillNameHoldsThenSlidesOutAndANewNameRestartsIt)
{
    Texture picture;
    picture.create(device.get(), 20, 10, 0xFF00FFFF);
    SkillNameBanner banner;
    banner.show(&picture);
    EXPECT_EQ(banner.bannerState, SkillNameBanner::BANNER_SHOWN);
    // The first update only moves the banner from shown to holding, so it is not part of the 61
    // counted below.
    banner.update();
    int holding = 0;
    while (banner.bannerState == SkillNameBanner::BANNER_HOLDING) {
        banner.update();
        ++holding;
    }
    EXPECT_EQ(holding, 61);
    int sliding = 0;
    while (banner.bannerState == SkillNameBanner::BANNER_SLIDING) {
        if (sliding == 4) {
            // Each sliding update takes 30 off the alpha of the caller's own texture and moves the
            // name 2 pixels. Eight leave an alpha of 15, and the ninth ends the slide at 18 and
            // lets go of the picture.
            EXPECT_EQ(picture.getAlpha(), 255 - 4 * 30);
            EXPECT_EQ(banner.slideX, 8);
        }
        banner.update();
        ++sliding;
    }
    EXPECT_EQ(sliding, 9);
    EXPECT_EQ(banner.slideX, 18);
    EXPECT_EQ(banner.namePicture, nullptr);

    banner.show(&picture);
    banner.update();
    // Of these 62 updates 61 use up the hold and the last makes the first slide step, so the new
    // name arrives in mid-slide and must reset position and alpha.
    for (int i = 0; i < 62; ++i) {
        banner.update();
    }
    ASSERT_EQ(banner.bannerState, SkillNameBanner::BANNER_SLIDING);
    banner.update();
    Texture other;
    other.create(device.get(), 20, 10, 0xFFFF00FF);
    banner.show(&other);
    EXPECT_EQ(banner.bannerState, SkillNameBanner::BANNER_SHOWN);
    EXPECT_EQ(banner.slideX, 0);
    EXPECT_EQ(banner.bannerAlpha, 255);
    EXPECT_EQ(other.getAlpha(), 255);
    banner.show(nullptr);
    EXPECT_EQ(banner.bannerState, SkillNameBanner::BANNER_HIDDEN);
}

TEST_F(HudPartsTest, TheSepiaBackdropIsReadButNotSelected)
{
    writePicture("image/map_sepia.ksf", morva::test::block(80, 60, 0xFF806040));
    SkillBackground background;
    background.create(device.get());
    ASSERT_NE(background.backdropOf(SkillBackground::SEPIA), nullptr);
    EXPECT_EQ(background.getBackdrop(), nullptr);
    // Drawing here only queues sprites, so the queue itself shows whether a backdrop was selected,
    // with no scene needed.
    background.drawQueued(graphics.get());
    EXPECT_TRUE(graphics->getSpriteQueue().empty());
    background.select(SkillBackground::SEPIA);
    background.drawQueued(graphics.get());
    ASSERT_EQ(graphics->getSpriteQueue().size(), 1u);
    EXPECT_EQ(graphics->getSpriteQueue()[0].x, 0);
    graphics->flushSpriteQueue();
    background.select(5);
    EXPECT_EQ(background.getBackdrop(), nullptr);
}

}  // namespace
