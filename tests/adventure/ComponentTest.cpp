/*
 * Drives the talk area, the character display and the background frame by frame and checks what
 * they hold or draw. A test sets a component up, calls update until it reports that nothing is
 * left to do, then looks at slots, picture alphas or the lines on a recording canvas. The
 * character tests share two pictures of different widths, because a change of picture shifts a
 * slot by half the difference. The background tests need a real file on disk, since the fake
 * factory refuses to read a missing one.
 */
#include "adventure/cmp/ADVBackground.h"
#include "adventure/cmp/ADVCharaDisplay.h"
#include "adventure/cmp/ADVTalkArea.h"
#include "adventure/effect/DirectAlphaBlend.h"
#include "adventure/effect/ShakeDirectEffect.h"
#include "classlib/excp/ArrayIndexOutOfBoundsException.h"
#include "classlib/excp/Exception.h"
#include "classlib/excp/NullPointerException.h"
#include "tests/adventure/AdventureFakes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <limits>

using kado::adv::cmp::ADVBackground;
using kado::adv::cmp::ADVCharaDisplay;
using kado::adv::cmp::ADVTalkArea;
using kado::adv::effect::DirectAlphaBlend;
using kado::adv::effect::ShakeDirectEffect;
using morva::test::FakePicture;

namespace {

TEST(TalkArea, FadesInOverTwentyOneUpdatesAndOutToInvisible)
{
    ADVTalkArea area;
    area.setState(ADVTalkArea::STATE_FADE_IN);
    // Counting starts at 1 because the call that returns true ends the loop without reaching the
    // increment.
    int updates = 1;
    while (!area.update()) {
        ++updates;
    }
    EXPECT_EQ(updates, 21);
    EXPECT_EQ(area.getState(), ADVTalkArea::STATE_SHOWN);
    area.setState(ADVTalkArea::STATE_FADE_OUT);
    for (int i = 0; i < 21; ++i) {
        area.update();
    }
    // The state reads STATE_SHOWN after a fade-out too, so only isVisible tells the two outcomes
    // apart.
    EXPECT_EQ(area.getState(), ADVTalkArea::STATE_SHOWN);
    EXPECT_FALSE(area.isVisible());
}

class Charas : public ::testing::Test {
protected:
    // Slots keep plain pointers to these pictures. Members are destroyed in reverse order, so
    // declaring the display last lets the pictures outlive it.
    FakePicture small{"small", 100, 300};
    FakePicture wide{"wide", 200, 300};
    ADVCharaDisplay display;
};

TEST_F(Charas, SetAppendsPastTheEndAndRefusesBelowMinusOne)
{
    display.set(&small, 0, 0, true, -1);
    display.set(&small, 10, 0, true, -1);
    // Index 5 is past the two slots there are, so the picture lands in slot 2 and leaves no gap.
    display.set(&wide, 20, 0, true, 5);
    EXPECT_EQ(display.slot(2).picture, &wide);
    display.set(&wide, 30, 0, true, 0);
    EXPECT_EQ(display.slot(0).x, 30);
    EXPECT_THROW(display.set(&small, 0, 0, true, -2), kolt::excp::ArrayIndexOutOfBoundsException);
    // Setting the occupied slot 0 inserted a new slot instead of replacing the old one: three
    // appended slots plus this one make four, and the refused call added none.
    EXPECT_EQ(display.size(), 4);
}

TEST_F(Charas, TenMovesAndTheEndMoveWalkFortyFourPixelsOverElevenFrames)
{
    display.set(&small, 0, 0, true, -1);
    for (int i = 0; i < 11; ++i) {
        // Moves queue up and an update takes one of them, so 11 moves of 4 pixels end at x 44. The
        // update that takes the last one is the first to return true.
        display.move(0, 4, 0);
    }
    std::vector<bool> idle;
    for (int frame = 0; frame < 11; ++frame) {
        idle.push_back(display.update(false));
    }
    EXPECT_EQ(display.slot(0).x, 44);
    EXPECT_EQ(idle, (std::vector<bool>{false, false, false, false, false, false, false, false, false, false, true}));
}

// Script numbers past the int range read as its ends; moving, changing and
// shaking from there stays at the ends instead of wrapping round.
TEST_F(Charas, MovesChangesAndShakesStopAtTheEndsOfTheIntRange)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    display.set(&small, kMax, kMin, true, -1);
    display.move(0, kMax, kMin);
    display.move(0, kMax, kMin);
    display.update(false);
    display.update(false);
    EXPECT_EQ(display.slot(0).x, kMax);
    EXPECT_EQ(display.slot(0).y, kMin);
    // A sum that fits is not clamped: 2147483647 + (-2147483648) is -1 on both axes.
    display.move(0, kMin, kMax);
    display.update(false);
    EXPECT_EQ(display.slot(0).x, -1);
    EXPECT_EQ(display.slot(0).y, -1);

    display.set(&wide, kMax - 10, 0, true, 1);
    // Going from 200 to 100 pixels wide moves x right by (200 - 100) / 2 = 50, which passes the
    // maximum from 10 below it. The change in slot 2 goes 50 pixels left and meets the minimum in
    // the same way.
    display.change(1, &small);
    EXPECT_EQ(display.slot(1).x, kMax) << "the centre keeps 50 pixels further right";
    display.set(&small, kMin + 10, 0, true, 2);
    display.change(2, &wide);
    EXPECT_EQ(display.slot(2).x, kMin);

    display.set(&small, kMax, kMin, true, 3);
    display.setEffect(3, std::make_unique<ShakeDirectEffect>(kMax, -1));
    morva::test::RecordingCanvas canvas;
    for (int i = 0; i < 8; ++i) {
        display.update(false);
        display.draw(canvas);
    }
    // Four slots drawn in each of eight frames make 32 calls; the shaking slot adds one call a
    // frame like the others.
    EXPECT_EQ(canvas.calls.size(), 32u);
}

TEST_F(Charas, AChangeKeepsTheCentreAndAChangeWithEffectCrossFades)
{
    display.set(&small, 100, 50, true, -1);
    display.change(0, &wide);
    // The centre is at 100 + 100 / 2 = 150, so the 200 pixel wide picture starts at 150 - 100 =
    // 50. Changing back to the narrow one below returns x to 100.
    EXPECT_EQ(display.slot(0).x, 50);
    EXPECT_EQ(wide.alpha, 255);
    // The first effect fades the old picture out in slot 0, the second fades the new one in from a
    // slot added behind it. Both pictures stay in the display until the old slot is cleared, which
    // moves the new one down to slot 0.
    display.changeWithEffect(&small, 0, std::make_unique<DirectAlphaBlend>(false, -1),
                             std::make_unique<DirectAlphaBlend>(true, -1));
    ASSERT_EQ(display.size(), 2);
    EXPECT_EQ(display.slot(1).picture, &small);
    EXPECT_EQ(display.slot(1).x, 100);
    EXPECT_TRUE(display.slot(1).visible);
    int updates = 1;
    while (!display.update(false)) {
        ++updates;
    }
    EXPECT_EQ(updates, 21);
    EXPECT_EQ(wide.alpha, 0);
    EXPECT_EQ(small.alpha, 255);
    display.clear(0);
    EXPECT_EQ(display.slot(0).picture, &small);
}

TEST_F(Charas, VisibilityOfAllOnAnEmptyDisplayDoesNothingAndChangesNeedASlot)
{
    // For setVisible, -1 means all slots, so an empty display is no error. The calls below need
    // one particular slot and raise.
    EXPECT_NO_THROW(display.setVisible(-1, false));
    EXPECT_THROW(display.change(-1, &small), kolt::excp::ArrayIndexOutOfBoundsException);
    EXPECT_THROW(display.move(-1, 1, 1), kolt::excp::ArrayIndexOutOfBoundsException);
    EXPECT_THROW(display.setEffect(-1, std::make_unique<DirectAlphaBlend>(true, 1)),
                 kolt::excp::ArrayIndexOutOfBoundsException);
    // A slot has to exist here, or the index would raise before the null effect could.
    display.set(&small, 0, 0, true, -1);
    EXPECT_THROW(display.setEffect(0, nullptr), kolt::excp::NullPointerException);
}

TEST_F(Charas, AKeptShakeRunsUntilTheSceneIsIdleOnce)
{
    display.set(&small, 0, 0, true, -1);
    display.setEffect(0, std::make_unique<ShakeDirectEffect>(2, -1));
    // A repeat count of -1 keeps the shake going, so 30 updates leave the effect in its slot.
    for (int i = 0; i < 30; ++i) {
        display.update(false);
    }
    ASSERT_NE(display.slot(0).effect, nullptr);
    morva::test::RecordingCanvas canvas;
    display.draw(canvas);
    EXPECT_EQ(canvas.calls.size(), 1u);  // only through the effect
    display.dropFinishedEffects();
    // The effect is looked for only after a further update, which follows the request to drop
    // finished effects.
    display.update(false);
    EXPECT_EQ(display.slot(0).effect, nullptr);
}

class Background : public morva::test::ScratchFolder {
protected:
    Background()
    {
        background.setScreenSize(800, 600);
        // The fake factory checks only that the file exists, so its content does not matter.
        writeBytes(root() / "bg.kte", "picture");
    }
    morva::test::FakePictureFactory factory;
    ADVBackground background;
};

TEST_F(Background, AColourFillsTheScreenThroughAOnePixelPicture)
{
    background.setColor(factory, 0xFFDC143Cu);
    morva::test::RecordingCanvas canvas;
    background.draw(canvas);
    // The colour sits in the picture itself, so the draw colour stays FFFFFFFF, and the scale
    // equals the screen size because the picture is one pixel.
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"scaled color:FFDC143C 0,0 800x600 FFFFFFFF"}));
}

TEST_F(Background, AChangeToAColourKeepsDrawModeThree)
{
    background.setPicture(factory, u"bg.kte");
    // The change has to be set before fade, which raises when there is nothing to change to. Once
    // the fade is over, the new picture has taken the place of the old one.
    background.setChangeColor(factory, 0xFF000000u);
    background.fade(std::make_unique<DirectAlphaBlend>(true, 100));
    while (!background.update(true)) {
    }
    EXPECT_EQ(background.getDrawMode(), 3);
    EXPECT_EQ(dynamic_cast<FakePicture*>(background.getPicture())->origin, "color:FF000000");
}

TEST_F(Background, AShakeHidesTheStillPictureUntilItEnds)
{
    background.setPicture(factory, u"bg.kte");
    background.setEffect(std::make_unique<ShakeDirectEffect>(5, 1));
    EXPECT_EQ(background.getDrawMode(), 2);
    int updates = 1;
    while (!background.update(true)) {
        ++updates;
    }
    // One repeat of the shake takes eight updates, one for each offset.
    EXPECT_EQ(updates, 8);  // skipping does not cut a background effect short
    EXPECT_EQ(background.getDrawMode(), 1);
}

TEST_F(Background, AFadeWithoutAChangeOrWithoutAnEffectRaises)
{
    try {
        background.fade(std::make_unique<DirectAlphaBlend>(true, 10));
        // Reached only if fade did not raise; FAIL then leaves the test. The whole message is
        // compared below, so rewording it breaks this test.
        FAIL();
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(e.getMessage(), kolt::KString(u"ADVBackground::fade()内で例外発生。切り替えテクスチャが存在しません。"));
    }
    EXPECT_THROW(background.setEffect(nullptr), kolt::excp::NullPointerException);
}

}  // namespace
