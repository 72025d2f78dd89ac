/*
 * Drives the heroine's liberation update by update: what starts it, the opening pose, the shock
 * wave and aura, the changed attack values, and how it ends. The tests run on a PlayerRig, where
 * one frame call is one update with a given key mask, and read her counters, flags and draw
 * requests directly. Most expectations therefore depend on counting updates from the one in which
 * liberate presses the key. The rig's receiver holds the gauge, which both allows the start and
 * shows the time left.
 */
#include "action/obj/ObjectDraw.h"
#include "tests/player/PlayerRig.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using morva::config::SettingData;
namespace ev = kolt::dxt::event;

class LiberationTest : public HeadlessTest {
protected:
    PlayerRig rig;
    TestHeroine& me() { return *rig.heroine; }
    int32_t& gauge() { return rig.world.receiver->gauge; }
    // Fills the gauge and spends one update on the key, so later counts begin with one update
    // already used. The check accepts either flag; straight after the key only the pose's flag is
    // set.
    void liberate()
    {
        gauge() = EvilSpiritReceiver::GAUGE_MAX;
        rig.frame(rig.key(SettingData::ACTION_LIBERATE));
        ASSERT_TRUE(me().has(MS_LIBERATION_START | MS_LIBERATION));
    }
};

// One attempt to start, with the gauge value and keys that lead up to it.
struct StartCase {
    const char* name;
    int32_t gauge;
    int before;  // held for a few frames first
    bool chord;  // skill, jump and soak instead of the liberate key
    bool starts;
};

class LiberationStartTest : public HeadlessTest, public ::testing::WithParamInterface<StartCase> {};

// Only a heroine standing still with a full gauge liberates: walking,
// soaking or a jump key held a moment earlier have changed her flags.
TEST_P(LiberationStartTest, OnlyFromStandingStillWithAFullGauge)
{
    PlayerRig rig;
    const StartCase& c = GetParam();
    rig.world.receiver->gauge = c.gauge;
    if (c.before != 0) {
        rig.frames(3, c.before);
    }
    const int keys = c.chord ? rig.key(SettingData::ACTION_SKILL) | rig.key(SettingData::ACTION_JUMP) |
                                   rig.key(SettingData::ACTION_SOAK)
                             : rig.key(SettingData::ACTION_LIBERATE);
    // The earlier key stays held in the deciding update, so the liberate key never arrives alone
    // in those cases.
    rig.frame(keys | c.before);
    EXPECT_EQ(rig.heroine->has(MS_LIBERATION_START), c.starts);
    if (c.starts) {
        // The chord includes the soak key, but a start must not leave her soaking or the receiver
        // with motion flags.
        EXPECT_FALSE(rig.heroine->has(MS_SOAK));
        EXPECT_EQ(rig.world.receiver->motionFlags, 0);
    }
}

// The two gauge rows mark the limit: 1000 starts and 999 does not. In the last two rows the full
// chord is pressed, but too late.
INSTANTIATE_TEST_SUITE_P(
    Rules, LiberationStartTest,
    ::testing::Values(StartCase{"liberate_key", 1000, 0, false, true}, StartCase{"chord", 1000, 0, true, true},
                      StartCase{"gauge_999", 999, 0, false, false}, StartCase{"walking", 1000, ev::BUTTON_RIGHT, false, false},
                      StartCase{"soaking_first", 1000, 128, true, false},
                      StartCase{"jumping_first", 1000, 32, true, false}),
    RowName());

// The pose takes 5 * 3 = 15 updates: one in liberate, 13 with keys held and a last one that ends
// it. The same blade lies on her throughout, so only her state decides whether it hits.
TEST_F(LiberationTest, ThePoseIsUntouchableAndLastsFiveFramesOfThreeUpdates)
{
    me().skillPoints = 40;
    liberate();
    EXPECT_EQ(me().motionFlags, MS_STAND | MS_LIBERATION_START);
    EXPECT_EQ(me().animation, me().liberatePoseAnimation.get());
    EXPECT_EQ(me().period, 3);
    EXPECT_EQ(me().skillPoints, 100);
    // The recovery of 23 is halved and rounded down to 11, and the tempo goes from 4 to 3.
    EXPECT_EQ(me().attackLength, 11);
    EXPECT_EQ(me().attackPeriod, 3);
    TestChara blade(KIND_ENEMY_ATTACK);
    blade.x = me().x;
    blade.y = me().y;
    blade.setHitRect(0, 0, -10, 10, -10, 10);
    EXPECT_FALSE(me().checkHit(blade));
    // Input is ignored during the pose.
    rig.frames(13, ev::BUTTON_RIGHT | rig.key(SettingData::ACTION_ATTACK));
    EXPECT_EQ(me().motionFlags, MS_STAND | MS_LIBERATION_START);
    rig.frame(0);
    EXPECT_EQ(me().motionFlags, MS_STAND | MS_LIBERATION);
    EXPECT_EQ(me().shockCounter, 15);
    EXPECT_TRUE(me().checkHit(blade));
}

// The numbers fit a scale of 5 * log10(n), with n counting updates from the end of the pose: 0 at
// n = 1, 5 at n = 10, about 7.96 at n = 39 and 8.01 at n = 40. Passing 8 ends the wave and starts
// the aura's counter.
TEST_F(LiberationTest, TheShockWaveExpandsAfterThePoseAndHandsOverToTheAura)
{
    liberate();
    const int32_t x0 = me().showX;
    rig.frames(14, 0);  // n = 1: r = 0
    EXPECT_EQ(me().shockCounter, 15);
    EXPECT_FLOAT_EQ(me().shockWaveScale, 0.0F);
    rig.frames(9, 0);  // n = 10: r = 1
    EXPECT_NEAR(me().shockWaveScale, 5.0F, 1e-4);
    EXPECT_EQ(me().shockWaveAnimation->getAlpha(), 255);
    EXPECT_EQ(me().shockWaveX, x0);
    EXPECT_NEAR(me().auraCentreScale, 0.72F, 1e-4);
    rig.frames(29, 0);  // n = 39
    EXPECT_EQ(me().auraCounter, -1);
    EXPECT_LT(me().shockWaveAnimation->getAlpha(), 255);
    rig.frame(0);  // n = 40: the scale passes 8
    EXPECT_EQ(me().shockCounter, -1);
    EXPECT_FLOAT_EQ(me().shockWaveScale, 0.0F);
    EXPECT_EQ(me().auraCounter, 0);
    EXPECT_FLOAT_EQ(me().auraCentreScale, 1.0F);
    rig.frames(2, 0);
    // The alpha grows by one per update; the hundred updates that follow are enough to reach its
    // limit.
    EXPECT_EQ(me().auraAlpha, 2);
    EXPECT_EQ(me().liberationAuraAnimation->getFrame(), 1);
    rig.frames(100, 0);
    EXPECT_EQ(me().auraAlpha, Liberator::AURA_ALPHA_MAX);
}

TEST_F(LiberationTest, TheAuraAndTheWaveAreAddedOverTheHeroine)
{
    std::vector<DrawRequest> log;
    ObjectDraw::recordInto(&log);
    liberate();
    rig.frames(25, 0);
    // Requests gathered so far are dropped, so the log holds just the one draw call that follows.
    log.clear();
    me().draw(nullptr);
    // Before the aura starts its two layers go out at alphas 0 and 50.
    ASSERT_EQ(log.size(), 5U);
    EXPECT_EQ(log[1].alpha, 0);
    EXPECT_EQ(log[2].alpha, 50);
    EXPECT_EQ(log[3].animation, me().auraCentreAnimation.get());
    EXPECT_EQ(log[3].alpha, 160);
    EXPECT_EQ(log[3].angle, me().auraAngle);
    EXPECT_EQ(log[4].animation, me().shockWaveAnimation.get());
    EXPECT_EQ(log[4].x, me().shockWaveX);
    EXPECT_EQ(log[4].y, me().shockWaveY + 20);
    // The wave is drawn half as high as it is wide.
    EXPECT_FLOAT_EQ(log[4].scaleY, log[4].scaleX * 0.5F);
    // By now the wave is over, so its request is missing. The aura has had more than 80 updates to
    // fade in, which puts its layers at 80 and 80 + 50.
    rig.frames(130, 0);
    log.clear();
    me().draw(nullptr);
    ObjectDraw::recordInto(nullptr);
    ASSERT_EQ(log.size(), 4U);
    EXPECT_EQ(log[1].animation, me().liberationAuraAnimation.get());
    EXPECT_EQ(log[1].mode, DRAW_ADD);
    EXPECT_FALSE(log[1].atOnce);
    EXPECT_FLOAT_EQ(log[1].scaleX, 1.2F);
    EXPECT_EQ(log[1].alpha, 80);
    EXPECT_EQ(log[2].alpha, 130);
    EXPECT_FLOAT_EQ(log[2].scaleX, 0.6F);
    EXPECT_EQ(log[3].animation, me().auraCentreAnimation.get());
}

TEST_F(LiberationTest, ItEndsOnTheThousandthUpdateWithTheGaugeShowingTheTimeLeft)
{
    liberate();
    rig.frames(15, 0);
    EXPECT_EQ(gauge(), 1000 - 15);
    rig.frames(500, 0);
    EXPECT_EQ(gauge(), 1000 - 515);
    // Adds up to 998 updates after the key's own. The next one is the thousandth counting the
    // key's, and the gauge then stands at 1000 - 999 = 1.
    rig.frames(1000 - 515 - 2, 0);
    EXPECT_TRUE(me().has(MS_LIBERATION));
    rig.frame(0);
    EXPECT_FALSE(me().has(MS_LIBERATION));
    EXPECT_EQ(me().liberationTimer, 0);
    EXPECT_EQ(gauge(), 1);  // the last value shown; the soaking fills it again
    EXPECT_EQ(me().attackLength, 23);
    EXPECT_EQ(me().attackPeriod, 4);
    // Points left full by liberation are emptied and the refill starts.
    EXPECT_EQ(me().skillPoints, 0);
    EXPECT_EQ(me().spRefillStep, 0);
}

TEST_F(LiberationTest, SkillsAreFreeAndHitsHalfAsStrongAgainAtAFasterTempo)
{
    rig.progress.RuziSkillN = true;
    liberate();
    rig.frames(15, 0);
    rig.frame(rig.key(SettingData::ACTION_SKILL));
    EXPECT_EQ(me().calls.back(), "skill-N");
    EXPECT_EQ(me().skillPoints, 100);
    // Ends the skill at once, so that the attack key below can start a strike.
    me().endAttack();
    TestEnemy* e = rig.activeEnemy(me().x + 20, me().y);
    rig.frame(rig.key(SettingData::ACTION_ATTACK));
    ASSERT_EQ(rig.world.playerAttackList.size(), 1U);
    EXPECT_EQ(rig.world.playerAttackList[0]->power, 7);
    rig.frames(4, 0);  // the strike waits the tempo (3) before it is active
    EXPECT_EQ(e->hp, 100 - 7);
}

// Only full points are emptied at the end. With 60 of 100 they stay, and no refill is started.
TEST_F(LiberationTest, PointsBelowTheMaximumAtTheEndRemain)
{
    liberate();
    rig.frames(20, 0);
    me().skillPoints = 60;
    me().endLiberation();
    EXPECT_EQ(me().skillPoints, 60);
    EXPECT_EQ(me().spRefillStep, -1);
}

// Dying has to undo the changed attack values as well, and to empty a gauge that still showed most
// of the time left.
TEST_F(LiberationTest, DeathEndsItAndEmptiesTheGauge)
{
    liberate();
    rig.frames(30, 0);
    me().die();
    EXPECT_EQ(me().motionFlags, MS_DEAD);
    EXPECT_EQ(gauge(), 0);
    EXPECT_EQ(me().attackLength, 23);
    EXPECT_EQ(me().attackPeriod, 4);
    EXPECT_EQ(me().deathCounter, 0);
    EXPECT_EQ(me().animation, me().deadAnimation.get());
}

TEST_F(LiberationTest, AZeroTempoStaysZeroAndAnOddRecoveryIsRestoredExactly)
{
    me().attackPeriod = 0;
    me().attackLength = 23;
    me().startLiberation();
    EXPECT_EQ(me().attackPeriod, 0);
    EXPECT_EQ(me().attackLength, 11);
    me().endLiberation();
    EXPECT_EQ(me().attackPeriod, 0);
    // Doubling 11 would give 22, so the earlier value has to be kept aside and put back.
    EXPECT_EQ(me().attackLength, 23);
}

// Ending liberation leaves the wave running. A new start must therefore reset the counter and the
// aura itself, instead of carrying on from the old wave.
TEST_F(LiberationTest, AStartDuringAnExpandingWaveStartsTheWaveAgain)
{
    liberate();
    rig.frames(25, 0);
    me().endLiberation();
    EXPECT_GT(me().shockCounter, 0);
    me().motionFlags = MS_STAND;
    me().startLiberation();
    EXPECT_EQ(me().shockCounter, 0);
    EXPECT_FLOAT_EQ(me().auraCentreScale, 0.0F);
    EXPECT_EQ(me().auraCounter, -1);
}

TEST_F(LiberationTest, AJumpDuringAnAttackStartsOnlyWhileLiberated)
{
    const int attack = rig.key(SettingData::ACTION_ATTACK);
    const int jump = rig.key(SettingData::ACTION_JUMP);
    rig.frame(attack);
    ASSERT_TRUE(me().has(MS_ATTACK));
    rig.frame(jump);
    EXPECT_FALSE(me().has(MS_JUMP));
    // Gives the first attack time to finish, since she can only liberate from standing still.
    rig.frames(40, 0);
    liberate();
    rig.frames(15, 0);
    rig.frame(attack);
    ASSERT_TRUE(me().has(MS_ATTACK));
    rig.frame(jump);
    EXPECT_TRUE(me().has(MS_JUMP));
}

}  // namespace
}  // namespace morva::test
