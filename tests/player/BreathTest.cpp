/*
 * Puts the heroine through water, blows and death, and checks the exact update at which each rule
 * takes effect. Conditions are set straight on the rig's stage and progress, then world updates
 * with no key held carry them to her counters and health. Each test builds a fresh rig, so an
 * expected count is the number of updates since its start. The breath bar test instead sets the
 * counter itself and reads back a rendered pixel.
 */
#include "classlib/dxt/DirectGraphics.h"
#include "platform/gfx/Device.h"
#include "player/hud/WaterGaugeDisplay.h"
#include "tests/player/PlayerRig.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;

class BreathTest : public HeadlessTest {
protected:
    PlayerRig rig;
    TestHeroine& me() { return *rig.heroine; }
};

TEST_F(BreathTest, TheHeroineDrownsOnTheFourHundredthUpdateInWater)
{
    rig.stage.water = true;
    rig.frames(399, 0);
    EXPECT_EQ(me().breathCounter, 399);
    EXPECT_EQ(me().hp, 100);
    rig.frame(0);
    // Update 400 takes all 100 health at once; the 399 before it cost nothing.
    EXPECT_EQ(me().hp, 0);
    int more = 0;
    while (!me().isDead() && more < 10) {
        rig.frame(0);
        more += 1;
    }
    // The hit gives no knock-back; the death comes with the landing after it.
    EXPECT_EQ(more, 2);
    EXPECT_TRUE(me().isDead());
    EXPECT_EQ(me().deathCounter, 0);
    EXPECT_EQ(me().period, 30);
}

TEST_F(BreathTest, LeavingTheWaterRefillsTheBreath)
{
    rig.stage.water = true;
    rig.frames(300, 0);
    rig.stage.water = false;
    rig.frame(0);
    EXPECT_EQ(me().breathCounter, 0);
    rig.stage.water = true;
    // 300 and 399 updates make 699, well past the limit of 400, so she survives only because the
    // single dry update set the counter back to 0.
    rig.frames(399, 0);
    EXPECT_EQ(me().hp, 100);
}

TEST_F(BreathTest, TheWaterAmuletKeepsTheBreath)
{
    rig.progress.WaterAmulet = true;
    rig.stage.water = true;
    // 500 updates would drown her without the amulet. The counter stays at 0, so the amulet stops
    // the counting itself and not just the damage.
    rig.frames(500, 0);
    EXPECT_EQ(me().breathCounter, 0);
    EXPECT_EQ(me().hp, 100);
}

struct EarthCase {
    int32_t power;
    int32_t taken;
};

class EarthAmuletTest : public HeadlessTest, public ::testing::WithParamInterface<EarthCase> {};

TEST_P(EarthAmuletTest, TheEarthAmuletHalvesTheDamageButLeavesAtLeastOne)
{
    PlayerRig rig;
    rig.progress.EarthAmulet = true;
    rig.heroine->damage(GetParam().power, 0, 0, 0, 0);
    EXPECT_EQ(rig.heroine->hp, 100 - GetParam().taken);
}

// Halving rounds down and the result is then raised to at least 1: 99 gives 49, while 0, 1 and 3
// each cost 1.
INSTANTIATE_TEST_SUITE_P(Powers, EarthAmuletTest,
                         ::testing::Values(EarthCase{0, 1}, EarthCase{1, 1}, EarthCase{3, 1}, EarthCase{4, 2},
                                           EarthCase{99, 49}));

TEST_F(BreathTest, TheWorldIsToldTheHeroineIsGoneOnTheSixtyFirstUpdateAfterDeath)
{
    me().die();
    EXPECT_EQ(me().motionFlags, MS_DEAD);
    int updates = 0;
    bool finished = false;
    while (!finished && updates < 100) {
        // The pad is stepped by hand because the test needs the value world.update returns.
        rig.pad.word = 0;
        rig.pad.update();
        finished = rig.world.update(&rig.pad);
        updates += 1;
    }
    EXPECT_EQ(updates, 61);
    // A second death changes nothing.
    me().die();
    EXPECT_EQ(me().deathCounter, 61);
}

TEST_F(BreathTest, NoHitReachesADeadOrLiberatingHeroine)
{
    TestChara blade(KIND_ENEMY_ATTACK);
    blade.x = me().x;
    blade.y = me().y;
    blade.setHitRect(0, 0, -10, 10, -10, 10);
    EXPECT_TRUE(me().checkHit(blade));
    // The same blade hit her a moment ago, so the refusal comes from her health being 0.
    me().hp = 0;
    EXPECT_FALSE(me().checkHit(blade));
}

TEST_F(BreathTest, TheBreathBarOverTheHeadTurnsRedWithAHundredAndNineteenLeft)
{
    const auto screen = makeDevice(headless().graphicsBackend());
    platform::gfx::Device& device = *screen;
    kolt::dxt::DirectGraphics graphics(&device);
    me().waterGauge->createTextures(&device);
    me().showX = 200;
    me().showY = 300;
    // The bar is 64 wide and centred on her, so x 200 - 32 = 168 is its leftmost column.
    const int32_t top = 300 - 34 - 20;
    const auto barAt = [&](int32_t breath) {
        me().breathCounter = breath;
        device.clear(0xFF000000);
        graphics.startSprite();
        graphics.setCenterMode(true);
        me().draw(&graphics);
        EXPECT_TRUE(graphics.getCenterMode());
        graphics.endSprite();
        device.present();
        return headless().graphicsBackend().lastFrame().at(200 - 32, top) & 0xFFFFFF;
    };
    EXPECT_EQ(barAt(0), 0u);
    // A counter of 279 leaves 400 - 279 = 121 updates and the blue bar; 281 leaves 119 and the red
    // one.
    EXPECT_EQ(barAt(279), 0x1139FFu);
    EXPECT_EQ(barAt(281), 0xFF0000u);
    rig.progress.WaterAmulet = true;
    EXPECT_EQ(barAt(281), 0u);
}

}  // namespace
}  // namespace morva::test
