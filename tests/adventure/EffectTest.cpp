/*
 * Checks the screen transitions, the layer that runs them, and the effects that act directly on
 * one picture. Transitions are created from their script names and judged by the list of quads
 * they would draw, so their geometry needs no canvas. The layer tests then follow one fade through
 * setEffect, update and draw, where the first update after setEffect only shows the starting
 * state. The direct effects are given a picture with setTexture, and then either write its alpha
 * or draw it at shifted positions.
 */
#include "adventure/ShiftLayer.h"
#include "adventure/anz/StatementAnalyzer.h"
#include "adventure/effect/BlindEffect.h"
#include "adventure/effect/DirectAlphaBlend.h"
#include "adventure/effect/FadeEffect.h"
#include "adventure/effect/ShakeDirectEffect.h"
#include "classlib/excp/Exception.h"
#include "tests/adventure/AdventureFakes.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using kado::adv::ShiftLayer;
using kado::adv::anz::StatementAnalyzer;
using kado::adv::effect::DirectAlphaBlend;
using kado::adv::effect::ShakeDirectEffect;
using kado::adv::effect::ShiftEffect;
using morva::test::FakePicture;
using Quad = ShiftEffect::Quad;

namespace {

// The expected quads in the table are worked out for this size, so changing either value means
// working them out again.
constexpr int W = 800;
constexpr int H = 600;

// One transition as a script names it, the update on which it finishes, and
// the copies it draws before its first step.
struct TransitionCase {
    const char16_t* name;
    bool in;
    int endUpdate;
    size_t startQuads;
    // The front and back of the quad list before any update. A quad reads x, y, width, height,
    // alpha.
    Quad first;
    Quad last;
};

// The counts follow from the sizes. A blind has slats 30 pixels wide, so 800 pixels need 27, the
// last at 26 * 30 = 780 and reaching past the edge. The alphashift has 161 strips of one pixel,
// from x -161 to -1, plus one solid quad, which makes 162. The curtain has two halves of 160
// strips and one solid quad, which makes 322. The crossed forms add both directions: crossstream
// has 28 + 22 = 50.
const TransitionCase kTransitions[] = {
    {u"alphashift", true, 39, 162, {-161, 0, 1, H, 0}, {0, 0, W, H, 255}},
    {u"valphashift", true, 29, 122, {0, -121, W, 1, 0}, {0, 0, W, H, 255}},
    {u"alphashiftr", false, 39, 162, {961, 0, 1, H, 255}, {962, 0, W, H, 255}},
    {u"curtain", true, 23, 322, {240, 0, 1, H, 0}, {0, 0, 400, H, 255}},
    {u"vcurtain", false, 17, 242, {0, 0, W, 1, 0}, {0, 721, W, 300, 255}},
    {u"blind", true, 30, 27, {0, 0, 30, H, 255}, {780, 0, 30, H, 255}},
    {u"vblindr", false, 30, 21, {0, 30, W, 0, 255}, {0, 630, W, 0, 255}},
    {u"crossblind", true, 15, 54, {0, 0, 30, H, 255}, {0, 780, W, 30, 255}},
    {u"stream", true, 56, 28, {0, 0, 30, H, 255}, {810, 0, 57, H, 255}},
    {u"vstream", true, 50, 22, {0, 0, W, 30, 255}, {0, 630, W, 51, 255}},
    {u"streamr", false, 56, 1, {W, 0, 0, H, 255}, {W, 0, 0, H, 255}},
    {u"crossstream", true, 67, 50, {0, 0, 30, H, 255}, {0, 630, W, 51, 255}},
};

class Transition : public ::testing::TestWithParam<TransitionCase> {};

std::unique_ptr<ShiftEffect> make(const TransitionCase& row)
{
    auto effect = StatementAnalyzer::parseShiftEffect(row.name, row.in, 0);
    effect->setSize(W, H);
    // Without a colour the solid quads would have alpha 0 and miss the 255 in the table.
    effect->setColor(kolt::KColor(0xFF000000u));
    return effect;
}

TEST_P(Transition, StartsWithItsFirstPatternAndEndsOnItsLastUpdate)
{
    const TransitionCase& row = GetParam();
    auto effect = make(row);
    const std::vector<Quad> start = effect->quads();
    ASSERT_EQ(start.size(), row.startQuads);
    EXPECT_EQ(start.front(), row.first);
    EXPECT_EQ(start.back(), row.last);
    // Finishing too early fails inside this loop, finishing too late fails on the check after it,
    // so endUpdate is exact.
    for (int update = 1; update < row.endUpdate; ++update) {
        ASSERT_FALSE(effect->update(false)) << "update " << update;
    }
    EXPECT_TRUE(effect->update(false));
    EXPECT_TRUE(effect->isFinished());
}

TEST_P(Transition, SkipFinishesAtOnce)
{
    auto effect = make(GetParam());
    EXPECT_TRUE(effect->update(true));
}

// Each row runs through both tests above, so 12 rows give 24 tests.
INSTANTIATE_TEST_SUITE_P(Effects, Transition, ::testing::ValuesIn(kTransitions), morva::test::RowName());

TEST(TransitionNames, PickTheEffectInTheTableOrder)
{
    // These two names have no row in kTransitions, so this is where they are checked.
    EXPECT_NO_THROW(StatementAnalyzer::parseShiftEffect(u"fade", true, 0));
    EXPECT_NO_THROW(StatementAnalyzer::parseShiftEffect(u"non", false, 0));
    // A name matching no row raises, which the scene's box shows.
    try {
        StatementAnalyzer::parseShiftEffect(u"wipe", true, 0);
        FAIL();
    } catch (const kolt::excp::Exception& e) {
        // The message ends with the name that was asked for, so a script author can see which one
        // is wrong.
        EXPECT_EQ(e.getMessage(), kolt::KString(u"指定のエフェクト名が見つかりません。：wipe"));
    }
}

TEST(Transitions, AnOpenedCurtainHasMovedBothHalvesOffTheScreen)
{
    auto curtain = StatementAnalyzer::parseShiftEffect(u"curtain", true, 0);
    curtain->setSize(W, H);
    curtain->setColor(kolt::KColor(0xFF000000u));
    curtain->update(true);
    const std::vector<Quad> quads = curtain->quads();
    // The solid halves have left the screen on either side.
    EXPECT_EQ(quads[160], (Quad{960, 0, 400, H, 255}));
    EXPECT_EQ(quads.back(), (Quad{-560, 0, 400, H, 255}));
}

TEST(Transitions, AClosingBlindGrowsItsSlatsOnePixelAFrame)
{
    kado::adv::effect::BlindEffect blind(false, false, false, 0);
    blind.setSize(W, H);
    for (int frame = 0; frame < 10; ++frame) {
        blind.update(false);
    }
    // Slat 3 starts at 3 * 30 = 90 and is 10 pixels wide after 10 frames. Its alpha is 0 because
    // this test sets no colour.
    EXPECT_EQ(blind.quads()[3], (Quad{90, 0, 10, H, 0}));
}

TEST(Transitions, AColourNeverSetDrawsItsSolidPartsTransparent)
{
    auto blind = StatementAnalyzer::parseShiftEffect(u"blind", true, 0);
    blind->setSize(W, H);
    for (const Quad& quad : blind->quads()) {
        EXPECT_EQ(quad.alpha, 0);
    }
}

class Layer : public ::testing::Test {
protected:
    Layer()
    {
        // The texture is made first because setEffect puts the fade's starting alpha on it, which
        // the tests read back through textureAlpha.
        layer.createTexture(factory);
        layer.setSize(W, H);
    }
    std::unique_ptr<kado::adv::effect::FadeEffect> fade(bool in)
    {
        auto effect = std::make_unique<kado::adv::effect::FadeEffect>(in, 25);
        effect->setColor(kolt::KColor(0xFF000000u));
        return effect;
    }
    int textureAlpha() const { return layer.getTexture()->getAlpha(); }

    // Declared before the layer, so the factory is destroyed after it.
    morva::test::FakePictureFactory factory;
    ShiftLayer layer;
};

TEST_F(Layer, AnOutFadeCoversAfterElevenStepsAndStaysAnInFadeIsRemoved)
{
    layer.setEffect(fade(false));
    EXPECT_EQ(textureAlpha(), 0);
    EXPECT_FALSE(layer.update(false));  // the fresh frame shows the start
    EXPECT_EQ(layer.getEffect()->getCounter(), 0);
    std::vector<int> alphas;
    bool idle = false;
    while (!idle) {
        idle = layer.update(false);
        alphas.push_back(textureAlpha());
    }
    // A step of 25 reaches 250 after ten updates, and the eleventh is clamped to 255. That same
    // update returns true, whereas DirectAlphaBlend needs one more call after its clamp.
    EXPECT_EQ(alphas, (std::vector<int>{25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 255}));
    EXPECT_TRUE(layer.update(false));
    ASSERT_NE(layer.getEffect(), nullptr);  // keeps covering

    layer.setEffect(fade(true));
    EXPECT_EQ(textureAlpha(), 255);
    EXPECT_FALSE(layer.update(false));
    // Counting starts at 0 here and leaves out the update that returns true, so 10 means eleven
    // steps, as many as the out-fade took.
    int updates = 0;
    while (!layer.update(false)) {
        ++updates;
    }
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(layer.getEffect(), nullptr);
}

TEST_F(Layer, SkipFinishesUnlessKeysAreIgnored)
{
    layer.setEffect(fade(false));
    // This uses up the fresh frame. Without it, the false below could come from that frame instead
    // of from the ignored keys.
    layer.update(true);
    layer.setIgnoreKeys(true);
    EXPECT_FALSE(layer.update(true));
    layer.setIgnoreKeys(false);
    EXPECT_TRUE(layer.update(true));
}

TEST_F(Layer, DrawsTheRunningEffectOverTheScreen)
{
    layer.setEffect(fade(false));
    morva::test::RecordingCanvas canvas;
    layer.draw(canvas);
    EXPECT_TRUE(canvas.calls.empty());  // an out-fade shows nothing at first
    // Two updates are needed before anything shows: one for the fresh frame and one that raises
    // the alpha from 0 to 25.
    layer.update(false);
    layer.update(false);
    layer.draw(canvas);
    // The layer's texture is white and the effect's colour arrives as the draw colour, so one
    // texture serves any fade colour.
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"scaled color:FFFFFFFF 0,0 800x600 FF000000"}));
}

TEST(DirectFade, OutByHundredWritesTheAlphaAndFinishesAfterTheClamp)
{
    FakePicture picture("chara", 10, 10);
    DirectAlphaBlend fade(false, 100);
    fade.setTexture(&picture);
    std::vector<std::pair<int, bool>> steps;
    for (int i = 0; i < 4; ++i) {
        const bool finished = fade.update(false);
        steps.emplace_back(picture.alpha, finished);
    }
    // The third update would go from 55 to -45 and is clamped to 0, yet it still returns false.
    // Only the fourth, which finds nothing left to change, reports the end.
    EXPECT_EQ(steps, (std::vector<std::pair<int, bool>>{{155, false}, {55, false}, {0, false}, {0, true}}));
}

TEST(DirectFade, DefaultStepTakesTwentyOneUpdatesAndSkipEndsAtOnce)
{
    FakePicture picture("chara", 10, 10);
    // A step of -1 selects the effect's default step.
    DirectAlphaBlend fade(true, -1);
    fade.setTexture(&picture);
    int updates = 1;
    while (!fade.update(false)) {
        ++updates;
    }
    EXPECT_EQ(updates, 21);
    EXPECT_EQ(picture.alpha, 255);

    DirectAlphaBlend skipped(false, 13);
    skipped.setTexture(&picture);
    // The picture is at 255 from the fade before, so reaching 0 in one update shows that a skip
    // writes the final alpha and does not just stop.
    EXPECT_TRUE(skipped.update(true));
    EXPECT_EQ(picture.alpha, 0);
}

TEST(Shake, WalksTheOffsetTableOnceForOneRepeat)
{
    FakePicture picture("bg", 10, 10);
    ShakeDirectEffect shake(5, 1);
    shake.setTexture(&picture);
    morva::test::RecordingCanvas canvas;
    // Drawing before the first update shows the first offset. Seven updates bring the other seven,
    // and the eighth ends the single repeat, so eight draws cover the table once. The offsets are
    // -1, 0 or 1 times the strength of 5.
    shake.draw(canvas, 0, 0);
    for (int update = 1; update <= 7; ++update) {
        EXPECT_FALSE(shake.update(false));
        shake.draw(canvas, 0, 0);
    }
    EXPECT_TRUE(shake.update(false));
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{
                                "draw bg 0,5 FFFFFFFF a255", "draw bg -5,-5 FFFFFFFF a255", "draw bg 5,0 FFFFFFFF a255",
                                "draw bg -5,5 FFFFFFFF a255", "draw bg 0,-5 FFFFFFFF a255", "draw bg 5,5 FFFFFFFF a255",
                                "draw bg -5,0 FFFFFFFF a255", "draw bg 5,-5 FFFFFFFF a255"}));
}

TEST(Shake, NoRepeatsFinishesAtOnceANegativeCountKeepsShaking)
{
    ShakeDirectEffect none(3, 0);
    // With zero repeats the first update already returns true, before any offset has been walked.
    EXPECT_TRUE(none.update(false));
    ShakeDirectEffect endless(3, -1);
    EXPECT_TRUE(endless.isKeep());
    for (int i = 0; i < 40; ++i) {
        endless.update(false);
    }
    // Forty updates are five walks through the eight offsets, and the count is still -1, so a
    // negative count is not counted down.
    EXPECT_EQ(endless.getRepeats(), -1);
}

}  // namespace
