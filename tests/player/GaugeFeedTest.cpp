/*
 * Feeds one set of HUD values per frame into the real gauges and checks which of them react. The
 * tests change the shared values and call run; the feed passes them on and moves the animations
 * forward. No textures are created, as nothing is drawn.
 */
#include "action/obj/MotionState.h"
#include "player/hud/BossGaugeDisplay.h"
#include "player/hud/FlowerGauge.h"
#include "player/hud/GaugeFeed.h"
#include "player/hud/LifeGauge.h"
#include "player/hud/SkillGauge.h"

#include <gtest/gtest.h>

using namespace morva::action::cmp;
using namespace morva::action::cmp::gauge;
using morva::action::obj::MS_LIBERATION;
using morva::action::obj::MS_LIBERATION_START;

namespace {

class GaugeFeedTest : public ::testing::Test {
protected:
    LifeGauge life{100, 100};
    SkillGauge skill{100, 100};
    FlowerGauge flower;
    LifeGauge bossGauge{100, 0};
    BossGaugeDisplay boss;
    // The feed works on the gauges above and not on copies, so it is declared after them and
    // destroyed before them.
    GaugeFeed feed{life, skill, flower, &boss};
    HudValues values{100, 100, 0, 0, -1, -1, 0};

    void run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            feed.refresh(values);
        }
    }
};

// The flower blinks while spirits flow in and once full, not in between.
TEST_F(GaugeFeedTest, TheFlowerBlinksWhileSoakingAndWhenFull)
{
    values.spiritGauge = 400;
    values.soakCounter = 3;
    // Twenty frames outlast the dark hold that opens each pulse.
    run(20);
    EXPECT_GT(flower.getBlinkAlpha(), 0);
    values.soakCounter = -1;
    run(1);
    EXPECT_EQ(flower.getBlinkAlpha(), 0) << "no spirit, no blink";
    values.spiritGauge = 1000;
    run(20);
    EXPECT_GT(flower.getBlinkAlpha(), 0) << "full, it blinks without soaking";
}

TEST_F(GaugeFeedTest, TheLiberationPoseHoldsTheBlinkAndLiberationReleasesIt)
{
    values.soakCounter = 0;
    for (values.spiritGauge = 50; values.spiritGauge <= 1000; values.spiritGauge += 50) {
        run(1);
    }
    // The loop leaves the gauge at 1050, so it is put back to exactly full.
    values.spiritGauge = 1000;
    values.soakCounter = -1;
    run(20);
    ASSERT_GT(flower.getBlinkAlpha(), 0);
    values.playerFlags = MS_LIBERATION_START;
    run(30);
    EXPECT_TRUE(flower.isSuppressed());
    EXPECT_EQ(flower.getBlinkAlpha(), 0);
    values.playerFlags = MS_LIBERATION;
    values.spiritGauge = 990;  // the time left
    // At 990 the flower is no longer full, so it needs soaking to blink; a counter of 0 already
    // counts as soaking, -1 does not.
    values.soakCounter = 0;
    run(20);
    EXPECT_FALSE(flower.isSuppressed());
    EXPECT_GT(flower.getBlinkAlpha(), 0);
}

TEST_F(GaugeFeedTest, TheBossBarFollowsTheBossOnlyOnceFilled)
{
    boss.setBossGauge(&bossGauge);
    boss.setComponentVisible(false);
    values.bossHp = 500;
    run(5);
    EXPECT_EQ(bossGauge.getValue(), 0) << "hidden, the boss bar is left alone";
    boss.startFilling(500);
    // The fall to 450 comes during the fill and is ignored until the fill has reached 500.
    values.bossHp = 450;
    run(10);
    EXPECT_EQ(bossGauge.getValue(), 100) << "filling, ten steps of 10";
    // Forty of these frames finish the fill from 100 to 500; in the rest the bar takes over the
    // boss's 450.
    run(45);
    EXPECT_EQ(bossGauge.getValue(), 450);
    values.hp = 70;
    values.skillPoints = 20;
    run(1);
    EXPECT_EQ(life.getValue(), 70);
    EXPECT_EQ(skill.getValue(), 20);
    EXPECT_EQ(life.getTrailState(), LifeGauge::TRAIL_WAITING);
}

}  // namespace
