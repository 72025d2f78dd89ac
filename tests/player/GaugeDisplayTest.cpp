/*
 * Checks how the HUD displays put their parts together, mostly by drawing into the sprite queue
 * and comparing the order of textures there. A display is given its gauges by pointer and the
 * tests keep ownership, so gauges and displays are locals of the same test. The boss display also
 * runs over time: startFilling shows it and sets its gauge to empty, and update then raises the
 * value until the boss's health is reached. The breath bar is checked by its pixels in a rendered
 * frame.
 */
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/FileNotFoundException.h"
#include "player/hud/BossGaugeDisplay.h"
#include "player/hud/FlowerGauge.h"
#include "player/hud/GaugeDisplay.h"
#include "player/hud/LifeGauge.h"
#include "player/hud/SkillGauge.h"
#include "player/hud/WaterGaugeDisplay.h"
#include "tests/player/HudFixture.h"

#include <gtest/gtest.h>

using morva::action::cmp::gauge::BossGaugeDisplay;
using morva::action::cmp::gauge::FlowerGauge;
using morva::action::cmp::gauge::GaugeDisplay;
using morva::action::cmp::gauge::LifeGauge;
using morva::action::cmp::gauge::SkillGauge;
using morva::action::cmp::gauge::WaterGaugeDisplay;

namespace {

class GaugeDisplayTest : public morva::test::HudFixture {};

constexpr const char16_t* kBossName = u"image\\action\\cmp\\gauge_renis.kte";
constexpr const char16_t* kBossCover = u"image\\action\\cmp\\gauge_boss_cover.kte";

TEST_F(GaugeDisplayTest, TheBarsAndTheFlowerLieBetweenTheFrameAndTheCover)
{
    writeHudPictures();
    LifeGauge life(100, 100);
    life.createTexture(device.get(), 0xFFFFFF00);
    life.createTrailTexture(device.get(), 0xFFFF0000);
    SkillGauge skill(100, 100);
    skill.createTexture(device.get(), 0xFF00FF00);
    skill.createTrailTexture(device.get(), 0xFFFFA500);
    FlowerGauge flower;
    flower.createTextures(device.get());
    GaugeDisplay display;
    display.create(device.get());
    display.setGauges(&life, &skill, &flower);
    display.draw(graphics.get());
    const auto& queue = graphics->getSpriteQueue();
    // Six sprites: the frame, two for life, one for skill, one for the empty flower and the cover.
    // Life queues its trail even at full value, while skill has no trail sprite of its own.
    ASSERT_EQ(queue.size(), 6u);
    EXPECT_EQ(queue[0].texture, display.getTexture());
    EXPECT_EQ(queue[1].texture, life.getTrailTexture());
    EXPECT_EQ(queue[2].texture, life.getBarTexture());
    EXPECT_EQ(queue[3].texture, skill.getBarTexture());
    EXPECT_EQ(queue[4].texture, flower.getFlowerTexture());
    EXPECT_EQ(queue[5].texture, display.getCoverTexture());
    // The fixture's graphics outlives these local gauges, so the queue naming their textures is
    // emptied while they still exist.
    graphics->flushSpriteQueue();
}

TEST_F(GaugeDisplayTest, AMissingFramePictureNamesItsPath)
{
    // The pictures have not been written in this test, which is what makes create throw.
    GaugeDisplay display;
    try {
        display.create(device.get());
        FAIL() << "created without its picture";
    } catch (const kolt::excp::FileNotFoundException& missing) {
        EXPECT_NE(missing.getMessage().toUtf8().find("gauge_ruzi.kte"), std::string::npos);
    }
    display.drawSprite(graphics.get());  // nothing to draw, and no fault
}

TEST_F(GaugeDisplayTest, AStageWithoutABossHasNothingToShow)
{
    BossGaugeDisplay display;
    // A null name means that the stage has no boss. Setting a gauge and starting a fill afterwards
    // must still draw nothing.
    display.create(device.get(), nullptr, kBossCover);
    EXPECT_EQ(display.getTexture(), nullptr);
    LifeGauge gauge(100, 0);
    display.setBossGauge(&gauge);
    display.startFilling(500);
    display.draw(graphics.get());
    EXPECT_TRUE(graphics->getSpriteQueue().empty());
}

// The step is the health divided by 50, rounded down. 1010 gives 20, so fifty frames reach 1000
// and a 51st is cut to the last 10. 30 gives a step of 0, yet the bar still fills, one unit a
// frame for 30 frames.
struct FillCase {
    const char* name;
    int hp;
    int step;
    int frames;
};

class BossFill : public GaugeDisplayTest, public ::testing::WithParamInterface<FillCase> {};

// The last increase is clamped at the maximum.
TEST_P(BossFill, TheBarFillsInAboutFiftyFrames)
{
    const FillCase& c = GetParam();
    LifeGauge gauge(100, 0);
    gauge.setMirrored(true);
    BossGaugeDisplay display;
    display.setBossGauge(&gauge);
    display.setComponentVisible(false);
    // Besides showing the display, this replaces the gauge's range of 100 with the boss's health
    // and starts the value at 0.
    display.startFilling(c.hp);
    EXPECT_TRUE(display.isVisibleComponent());
    EXPECT_EQ(display.getFillStep(), c.step);
    EXPECT_EQ(gauge.getValue(), 0);
    EXPECT_EQ(gauge.getMaximum(), c.hp);
    int frames = 0;
    while (display.isFilling() && frames < 1000) {
        display.update();
        ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(gauge.getValue(), c.hp);
    // The refill animation follows at two units a frame.
    while (gauge.getTrailState() != LifeGauge::TRAIL_IDLE) {
        display.update();
    }
    // Mirroring changes the drawing direction, not the sign of the reported width.
    EXPECT_FLOAT_EQ(gauge.getWidth(), 138.0f);
}

INSTANTIATE_TEST_SUITE_P(Hp, BossFill,
                         ::testing::Values(FillCase{"Hp1000", 1000, 20, 50}, FillCase{"Hp1010", 1010, 20, 51},
                                           FillCase{"Hp30", 30, 0, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GaugeDisplayTest, TheBossFrameDrawsNameBarAndCoverOnlyWhenShown)
{
    writeHudPictures();
    LifeGauge gauge(100, 0);
    gauge.createTexture(device.get(), 0xFFFFFF00);
    gauge.createTrailTexture(device.get(), 0xFFFF0000);
    BossGaugeDisplay display;
    display.create(device.get(), kBossName, kBossCover);
    display.setBossGauge(&gauge);
    display.setComponentVisible(false);
    display.draw(graphics.get());
    EXPECT_TRUE(graphics->getSpriteQueue().empty());
    display.startFilling(300);
    display.draw(graphics.get());
    const auto& queue = graphics->getSpriteQueue();
    // No update has run since startFilling, so the value is still 0, yet the trail and the bar are
    // both queued between the name picture and the cover.
    ASSERT_EQ(queue.size(), 4u);
    EXPECT_EQ(queue[0].texture, display.getTexture());
    EXPECT_EQ(queue[3].texture, display.getCoverTexture());
    graphics->flushSpriteQueue();
}

TEST_F(GaugeDisplayTest, TheBreathBarTurnsRedAtOneHundredAndNineteenFramesLeft)
{
    WaterGaugeDisplay water;
    water.createTextures(device.get());
    // textureFor takes the breath that is left, not the breath used: 400 - 279 = 121 is still
    // normal, 400 - 281 = 119 is low.
    EXPECT_EQ(water.textureFor(400 - 279), water.getNormalTexture());
    EXPECT_EQ(water.textureFor(400 - 281), water.getLowTexture());
    device->clear(0xFF000000);
    graphics->startSprite();
    water.drawRest(graphics.get(), 100, 40, 400);
    // With 100 of 400 left the bar is 64 * 100 / 400 = 16 wide, covering x 100 to 115. Here x is
    // the left edge, not the centre.
    water.drawRest(graphics.get(), 100, 60, 100);
    graphics->endSprite();
    device->present();
    const auto& frame = headless().graphicsBackend().lastFrame();
    EXPECT_EQ(frame.at(100, 40) & 0xFFFFFF, 0x1139FFu);
    EXPECT_EQ(frame.at(163, 41) & 0xFFFFFF, 0x1139FFu) << "64 x 2 when full";
    EXPECT_EQ(frame.at(164, 40) & 0xFFFFFF, 0u);
    EXPECT_EQ(frame.at(100, 42) & 0xFFFFFF, 0u);
    EXPECT_EQ(frame.at(115, 60) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(frame.at(116, 60) & 0xFFFFFF, 0u) << "a quarter of the breath, a quarter of the bar";
}

}  // namespace
