/*
 * Pins the numbers behind the single gauges: the range and width of a bar, the trail that follows
 * a change, the flower's pulse and quarters, and the small enemy bar. Setting a value only starts
 * an animation and each update moves it one frame, so the tests count updates. Range, trail and
 * pulse need no device and run as plain tests; those that draw use the HUD fixture and read the
 * sprite queue or the rendered pixels.
 */
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/IllegalArgumentException.h"
#include "player/hud/EnemyLifeDisplay.h"
#include "player/hud/FlowerGauge.h"
#include "player/hud/LifeGauge.h"
#include "player/hud/SkillGauge.h"
#include "tests/player/HudFixture.h"

#include <gtest/gtest.h>

#include <vector>

using morva::action::cmp::gauge::FlowerGauge;
using morva::action::cmp::gauge::LifeGauge;
using morva::action::cmp::gauge::SkillGauge;

namespace {

class GaugeTest : public morva::test::HudFixture {};

// The constructor refuses a maximum of 0 and a value outside 0 to the maximum. A full bar is 138
// wide, so 50 of 200 gives 0.69 * 50 = 34.5.
TEST(GaugeRange, ImpossibleRangesAreRefused)
{
    EXPECT_THROW(LifeGauge(0, 0), kolt::excp::IllegalArgumentException);
    EXPECT_THROW(LifeGauge(100, 101), kolt::excp::IllegalArgumentException);
    EXPECT_THROW(SkillGauge(100, -1), kolt::excp::IllegalArgumentException);
    const LifeGauge gauge(200, 50);
    EXPECT_FLOAT_EQ(gauge.getScale(), 138.0f / 200);
    EXPECT_FLOAT_EQ(gauge.getWidth(), 138.0f / 200 * 50);
    EXPECT_EQ(gauge.getShownValue(), 50);
}

TEST(GaugeRange, SetValueClampsAndMovesTheBar)
{
    SkillGauge gauge(100, 100);
    // Unlike the constructor, setValue doesn't throw on a value out of range but cuts it to the
    // nearest end.
    gauge.setValue(-20);
    EXPECT_EQ(gauge.getValue(), 0);
    EXPECT_FLOAT_EQ(gauge.getWidth(), 0.0f);
    gauge.setValue(250);
    EXPECT_EQ(gauge.getValue(), 100);
    EXPECT_FLOAT_EQ(gauge.getWidth(), 138.0f);
}

// The trail waits 30 frames after the last hit, then shrinks by 1 % of the
// maximum a frame down to the bar.
TEST(LifeTrail, TwoHitsTenFramesApartKeepTheFirstStartAndWaitAfterTheSecond)
{
    LifeGauge gauge(100, 100);
    gauge.resetTrail();
    EXPECT_EQ(gauge.getTrailStep(), 1);
    gauge.setValue(80);
    EXPECT_FLOAT_EQ(gauge.getWidth(), 138.0f * 0.8f);
    EXPECT_FLOAT_EQ(gauge.getTrailWidth(), 138.0f);
    for (int i = 0; i < 10; ++i) {
        gauge.update();
    }
    gauge.setValue(70);
    EXPECT_EQ(gauge.getTrailValue(), 100) << "the trail keeps the value before the first hit";
    int waited = 0;
    while (gauge.getTrailState() == LifeGauge::TRAIL_WAITING) {
        gauge.update();
        ++waited;
    }
    // The second hit restarts the wait: it takes the full 30 updates again, not the 20 left over
    // from the first.
    EXPECT_EQ(waited, 30);
    EXPECT_EQ(gauge.getTrailState(), LifeGauge::TRAIL_SHRINKING);
    std::vector<float> widths;
    while (gauge.getTrailState() == LifeGauge::TRAIL_SHRINKING) {
        gauge.update();
        widths.push_back(gauge.getTrailWidth());
    }
    // From 100 down to 70 at one unit a frame takes 30 frames. The first still shows 100, as the
    // width is set before the step is taken, and the last lands on the bar's 70 and not on 71.
    ASSERT_EQ(widths.size(), 30u);
    EXPECT_FLOAT_EQ(widths[0], 138.0f);
    EXPECT_FLOAT_EQ(widths[1], 1.38f * 99);
    EXPECT_FLOAT_EQ(widths.back(), 1.38f * 70);
    // A trail value of -1 means that no animation is running.
    EXPECT_EQ(gauge.getTrailValue(), -1);
}

TEST(LifeTrail, AHealDuringATrailRefillsTwoUnitsAFrameFromTheValueBeforeIt)
{
    LifeGauge gauge(100, 100);
    gauge.resetTrail();
    gauge.setValue(50);
    for (int i = 0; i < 5; ++i) {
        gauge.update();
    }
    // The heal drops the damage trail, which still stood at 100, and starts a refill at 50, the
    // value before the heal. Until it ends, the drawn width lags behind the value.
    gauge.setValue(60);
    EXPECT_EQ(gauge.getTrailState(), LifeGauge::TRAIL_REFILLING);
    EXPECT_EQ(gauge.getTrailValue(), 50);
    EXPECT_FLOAT_EQ(gauge.getWidth(), 1.38f * 50) << "the refill animates the bar";
    gauge.update();
    EXPECT_FLOAT_EQ(gauge.getWidth(), 1.38f * 52);
    EXPECT_FLOAT_EQ(gauge.getTrailWidth(), 1.38f * 52);
    int frames = 1;
    while (gauge.getTrailState() == LifeGauge::TRAIL_REFILLING) {
        gauge.update();
        ++frames;
    }
    // The widths go through 52, 54, 56, 58 and 60. The count starts at 1 for the update already
    // made above.
    EXPECT_EQ(frames, 5);
    EXPECT_FLOAT_EQ(gauge.getWidth(), 1.38f * 60);
    EXPECT_EQ(gauge.getTrailValue(), -1);
}

TEST(LifeTrail, ResetTrailTakesANewMaximum)
{
    LifeGauge boss(100, 0);
    boss.setRange(0, 1000);
    // Called after setRange so that the trail takes its step from the new maximum: 1 % of 1000 is
    // 10, and the scale becomes 138 / 1000.
    boss.resetTrail();
    EXPECT_FLOAT_EQ(boss.getScale(), 0.138f);
    EXPECT_EQ(boss.getTrailStep(), 10);
    EXPECT_FLOAT_EQ(boss.getWidth(), 0.0f);
}

// A bar hit before any resetTrail drains its trail at 1 % of its maximum a
// frame all the same.
TEST(LifeTrail, AFreshBarShrinksItsTrailByOnePercentOfItsMaximum)
{
    struct Case {
        int maximum;
        int step;
    };
    for (const Case c : {Case{100, 1}, Case{400, 4}, Case{1000, 10}}) {
        LifeGauge gauge(c.maximum, c.maximum);
        EXPECT_EQ(gauge.getTrailStep(), c.step) << c.maximum;
        gauge.setValue(c.maximum / 2);
        int frames = 0;
        while (gauge.getTrailState() != LifeGauge::TRAIL_IDLE && frames < 1000) {
            gauge.update();
            ++frames;
        }
        // The total is the same for every maximum because the step grows with it: 50 / 1, 200 / 4
        // and 500 / 10 are all 50 frames.
        EXPECT_EQ(frames, 30 + 50) << c.maximum << ": 30 frames' wait, then half the bar at 1 % a frame";
        EXPECT_FLOAT_EQ(gauge.getTrailWidth(), gauge.getWidth()) << c.maximum;
    }
}

TEST_F(GaugeTest, TheSkillBarTurnsToTheLowColourAtThirty)
{
    SkillGauge gauge(100, 100);
    gauge.createTexture(device.get(), 0xFF00FF00);
    gauge.createTrailTexture(device.get(), 0xFFFFA500);
    gauge.setValue(31);
    EXPECT_EQ(gauge.shownTexture(), gauge.getBarTexture());
    // The limit belongs to the low range: 31 is still normal, 30 is low. The skill bar uses its
    // trail texture as the low colour, not as a trail.
    gauge.setValue(30);
    EXPECT_EQ(gauge.shownTexture(), gauge.getTrailTexture());
    gauge.draw(graphics.get());
    ASSERT_EQ(graphics->getSpriteQueue().size(), 1u) << "no second bar behind the skill bar";
    EXPECT_EQ(graphics->getSpriteQueue()[0].texture, gauge.getTrailTexture());
    graphics->flushSpriteQueue();
}

TEST_F(GaugeTest, TheLifeBarDrawsTheTrailFirstAndAMirroredBarLeftwards)
{
    LifeGauge gauge(100, 100);
    gauge.createTexture(device.get(), 0xFFFFFF00);
    gauge.createTrailTexture(device.get(), 0xFFFF0000);
    gauge.setPosition(642, 59);
    gauge.setMirrored(true);
    gauge.setValue(50);
    graphics->setCenterMode(true);
    gauge.draw(graphics.get());
    EXPECT_TRUE(graphics->getCenterMode()) << "the centre mode is put back";
    const auto& queue = graphics->getSpriteQueue();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0].texture, gauge.getTrailTexture());
    // A negative scale makes the bar grow leftwards from x 642, which stays its fixed right end.
    // The trail still shows the full 138 and the bar, at 50, half of it.
    EXPECT_FLOAT_EQ(queue[0].scaleX, -138.0f);
    EXPECT_EQ(queue[1].texture, gauge.getBarTexture());
    EXPECT_FLOAT_EQ(queue[1].scaleX, -69.0f);
    EXPECT_FALSE(queue[1].centerMode);
    EXPECT_EQ(queue[1].x, 642);
    // Emptied here so that the last check sees only what the hidden gauge queues.
    graphics->flushSpriteQueue();
    gauge.setVisible(false);
    gauge.draw(graphics.get());
    EXPECT_TRUE(graphics->getSpriteQueue().empty());
}

// The overlay pulses: 11 frames dark, 36 rising by 5 to 180, 36 falling.
TEST(FlowerBlink, APulseHoldsRisesAndFalls)
{
    FlowerGauge flower;
    // A value between empty and full is what lets the flower blink; without it the trace would
    // stay at 0.
    flower.setValue(300);
    ASSERT_TRUE(flower.isBelowFull());
    std::vector<int> trace;
    for (int i = 0; i < 11 + 36 + 36 + 12; ++i) {
        flower.update();
        trace.push_back(flower.getBlinkAlpha());
    }
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(trace[static_cast<size_t>(i)], 0) << "frame " << i;
    }
    EXPECT_EQ(trace[11], 5);
    EXPECT_EQ(trace[11 + 35], 180);
    // The fall begins right after the peak, which is held for one frame only. A whole pulse takes
    // 11 + 36 + 36 = 83 frames, so index 94 is the first lit frame of the next one.
    EXPECT_EQ(trace[11 + 36], 175);
    EXPECT_EQ(trace[11 + 71], 0);
    EXPECT_EQ(trace[11 + 72 + 10], 0) << "the next hold";
    EXPECT_EQ(trace[11 + 72 + 11], 5) << "and the next pulse";
}

TEST(FlowerBlink, ItStaysDarkWhileSuppressedOrNeverFilledAndBlinksWhenFull)
{
    FlowerGauge flower;
    for (int i = 0; i < 30; ++i) {
        flower.update();
    }
    EXPECT_EQ(flower.getBlinkAlpha(), 0) << "an empty flower never filled does not blink";
    flower.setValue(1000);
    EXPECT_FALSE(flower.isBelowFull()) << "a fill straight to the top is not below full";
    flower.setSuppressed(true);
    for (int i = 0; i < 30; ++i) {
        flower.update();
    }
    EXPECT_EQ(flower.getBlinkAlpha(), 0);
    flower.setSuppressed(false);
    // The 30 suppressed updates don't count towards the hold: after release it takes the whole 11
    // dark frames before the twelfth shows 5.
    for (int i = 0; i < 12; ++i) {
        flower.update();
    }
    EXPECT_EQ(flower.getBlinkAlpha(), 5) << "a full flower blinks";
    flower.resetBlink();
    EXPECT_EQ(flower.getBlinkAlpha(), 0);
    EXPECT_EQ(flower.getBlinkHold(), 0);
    EXPECT_TRUE(flower.isBlinkRising());
}

// The frames and alphas are read by the same index and must have the same length. blinkCell1
// matters only where blinkFrames is long enough for the overlay to show.
struct FlowerCase {
    const char* name;
    int value;
    int blinkFrames;
    std::vector<int> frames;
    std::vector<int> alphas;
    bool blinkCell1;
};

class FlowerCells : public GaugeTest, public ::testing::WithParamInterface<FlowerCase> {};

TEST_P(FlowerCells, EachFullQuarterIsACellAndTheNextFadesIn)
{
    writeHudPictures();
    const FlowerCase& c = GetParam();
    FlowerGauge flower;
    flower.createTextures(device.get());
    flower.setPosition(4, 6);
    flower.setValue(c.value);
    for (int i = 0; i < c.blinkFrames; ++i) {
        flower.update();
    }
    flower.draw(graphics.get());
    const auto& queue = graphics->getSpriteQueue();
    // The overlay is queued only while its alpha is above 0. Twenty updates give 11 dark frames
    // and 9 steps of 5, so 45.
    const size_t blink = flower.getBlinkAlpha() > 0 ? 1 : 0;
    ASSERT_EQ(queue.size(), c.frames.size() + blink);
    for (size_t i = 0; i < c.frames.size(); ++i) {
        EXPECT_EQ(queue[i].texture, flower.getFlowerTexture());
        EXPECT_EQ(queue[i].frame, c.frames[i]) << i;
        EXPECT_EQ(queue[i].alpha, c.alphas[i]) << i;
        EXPECT_EQ(queue[i].x, 4);
        EXPECT_EQ(queue[i].y, 6);
    }
    if (blink != 0) {
        EXPECT_EQ(queue.back().texture, flower.getBlinkTexture());
        EXPECT_EQ(queue.back().frame, c.blinkCell1 ? 1 : 0);
        EXPECT_EQ(queue.back().alpha, flower.getBlinkAlpha());
    }
    graphics->flushSpriteQueue();
}

// Cell 0 is the flower's base and always opaque; cells 1 to 4 stand for 250 units each. The
// unfinished quarter's alpha is its share of 255 rounded down: 1 of 250 gives 1, and 249 of 250
// gives 253. At exactly 250 the next cell isn't queued at all. The overlay uses its second cell
// only when the flower is full.
INSTANTIATE_TEST_SUITE_P(Values, FlowerCells,
                         ::testing::Values(FlowerCase{"Empty", 0, 0, {0}, {255}, false},
                                           FlowerCase{"OneUnit", 1, 0, {0, 1}, {255, 1}, false},
                                           FlowerCase{"Quarter", 250, 0, {0, 1}, {255, 255}, false},
                                           FlowerCase{"Almost", 999, 20, {0, 1, 2, 3, 4}, {255, 255, 255, 255, 253},
                                                      false},
                                           FlowerCase{"Full", 1000, 20, {0, 1, 2, 3, 4}, {255, 255, 255, 255, 255},
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GaugeTest, TheFlowerNeedsItsPictures)
{
    FlowerGauge flower;
    EXPECT_THROW(flower.createTextures(device.get()), kolt::excp::Exception);
}

TEST_F(GaugeTest, TheEnemyBarIsCentredYellowOverRed)
{
    morva::action::cmp::gauge::EnemyLifeDisplay display;
    display.create(device.get());
    device->clear(0xFF000000);
    graphics->startSprite();
    // Centred on x 100 and 40 wide, the bar runs from 80 to 119. 30 of 120 is a quarter, so the
    // first 10 pixels are yellow and the rest red.
    display.draw(100, graphics.get(), 50, 40, 30, 120);
    // A maximum of 0 must not be divided by; the centre pixel stays black.
    display.draw(300, graphics.get(), 50, 40, 1, 0);
    graphics->endSprite();
    device->present();
    const auto& frame = headless().graphicsBackend().lastFrame();
    EXPECT_EQ(frame.at(80, 50) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(frame.at(89, 50) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(frame.at(90, 50) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(frame.at(119, 50) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(frame.at(120, 50) & 0xFFFFFF, 0u);
    EXPECT_EQ(frame.at(80, 51) & 0xFFFFFF, 0u) << "one pixel high";
    EXPECT_EQ(frame.at(300, 50) & 0xFFFFFF, 0u) << "no share of no maximum";
}

}  // namespace
