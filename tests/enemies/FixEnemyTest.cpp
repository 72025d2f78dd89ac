/*
 * Runs a stationary enemy update by update against a fake world and checks when it waits, notices,
 * wakes, attacks, holds and takes a hit. The fixture's place() loads and resets an enemy at (300,
 * 200), step() runs one update, and firstAttack() repeats step() until the enemy first calls
 * beginAttack(). ProbeFix counts such calls, so the tests compare its counters with exact update
 * numbers. Tests tune its public fields between construction and place(), then put the target in
 * or out of range. The last suite stands apart and checks the text made from a set of motion
 * flags.
 */
#include "action/obj/MotionState.h"
#include "action/obj/ObjectSteps.h"
#include "enemies/common/FixEnemy.h"
#include "enemies/common/MotionStateText.h"
#include "records/config/DifficultyLevel.h"
#include "tests/action/FakeWorld.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using enemy::MODE_ATTACK;
using enemy::MODE_IDLE;
using enemy::MODE_WAIT;

// A stationary enemy that counts what the machine asks of it.
class ProbeFix : public enemy::FixEnemy {
public:
    // Four frames are the default for both pictures. Tests pass another wakeFrames where the
    // length of the waking picture decides the result, as with 3 and 1.
    explicit ProbeFix(int32_t wakeFrames = 4, int32_t attackFrames = 4)
        : FixEnemy(LEVEL_NORMAL), wakeFrames_(wakeFrames), attackFrames_(attackFrames)
    {
        setHitRect(0, 0, -10, 10, -10, 10);
        bodyRect = {0, 0, -10, 10, -10, 10};
        // The tests depend on these numbers: a wait of 120 ends in update 61, and the two-frame
        // stand picture at period 30 takes 60 updates. The search range of 100 lies inside the
        // notice range of 200, so a target can be noticed and still be too far away to attack.
        waitFrames = 120;
        wakePeriod = 3;
        waitPeriod = 30;
        searchRangeX = searchRangeY = 100;
        noticeRangeX = noticeRangeY = 200;
    }

    const char16_t* getStandImage() override { return u"image/test/fix_stand.kte"; }
    const char16_t* getWalkImage() override { return u"image/test/fix_wake.kte"; }
    const char16_t* getDamageImage() override { return u"image/test/fix_damage.kte"; }
    const char16_t* getAttackImage() override { return u"image/test/fix_attack.kte"; }
    // A null name means the enemy has no disguise. loadDormantTexture() checks the same flag, so
    // it does not ask for a picture without a name.
    const char16_t* getDormantImage() override { return dormant ? u"image/test/fix_dormant.kte" : nullptr; }
    void loadStandTexture() override { loadTexture(getStandImage(), 64, 64, 2); }
    void loadWalkTexture() override { loadTexture(getWalkImage(), 64, 64, wakeFrames_); }
    void loadDamageTexture() override { loadTexture(getDamageImage(), 64, 64, 1); }
    void loadMagicTexture() override {}
    void loadAttackTexture() override { loadTexture(getAttackImage(), 64, 64, attackFrames_); }
    void loadDormantTexture() override
    {
        if (dormant) {
            loadTexture(getDormantImage(), 64, 64, 1);
        }
    }
    // The level is ignored and hit points are 100, so a hit of 10 has to leave 90.
    void applyLevel(int32_t) override { hp = maxHp = 100; }

    // Period 1 makes the attack picture advance one frame per update, which lets the hold tests
    // count frames as updates.
    void beginAttack() override
    {
        begins += 1;
        setFlags(MS_ATTACK);
        period = 1;
    }
    // Marks a held attack that ran to its end. An attack broken off by a hit does not come through
    // here, and the damage test relies on that.
    void finishAttack() override
    {
        finishes += 1;
        clearFlags(MS_ATTACK);
    }
    // The mode is taken from startMode at the start, so a test must set startMode before place().
    void onFixStart() override { mode = startMode; }
    void fixFrameHook() override { hooks += 1; }
    void onWaitEnd(int32_t, int32_t) override
    {
        // A count of 0 begins a fresh wait. Left alone, the wait stays ended and the enemy attacks
        // as soon as a target is in range.
        if (restartsWait) {
            waitCounter = 0;
        }
    }
    bool attack(int32_t, int32_t) override
    {
        attacks += 1;
        return false;
    }

    bool dormant = true;
    bool restartsWait = true;
    int32_t startMode = MODE_WAIT;
    int32_t begins = 0;
    int32_t finishes = 0;
    int32_t hooks = 0;
    int32_t attacks = 0;

private:
    int32_t wakeFrames_;
    int32_t attackFrames_;
};

class FixEnemyTest : public HeadlessTest {
protected:
    // Loaded and started at (300, 200), as the world places an enemy.
    void place(ProbeFix& fix)
    {
        // The enemy refers to the fixture's world. Enemies are locals of a test body, so they are
        // gone before that world is destroyed.
        fix.owner = &world;
        fix.x = 300;
        fix.y = 200;
        fix.loadAll();
        fix.onReset();
    }
    // One update of the world: the thinking, then the character step.
    static void step(ProbeFix& fix, int32_t targetX, int32_t targetY)
    {
        fix.think(targetX, targetY);
        ObjectSteps::updateChara(fix);
    }
    // The update in which the first attack starts, the target held at (tx, ty).
    static int32_t firstAttack(ProbeFix& fix, int32_t targetX, int32_t targetY, int32_t limit = 400)
    {
        // Counting starts at 1, so an attack begun by the first step returns 1, and -1 means the
        // limit ran out. begins is not reset here: a second call on an enemy that has already
        // attacked would return 1.
        for (int32_t update = 1; update <= limit; ++update) {
            step(fix, targetX, targetY);
            if (fix.begins > 0) {
                return update;
            }
        }
        return -1;
    }

    FakeWorld world;
};

struct WaitCase {
    int32_t waitFrames;
    int32_t firstAttack;
};

class FixWaitTest : public FixEnemyTest, public ::testing::WithParamInterface<WaitCase> {};

// The wait is counted in the pre-step and again in the thinking.
TEST_P(FixWaitTest, AnEvenWaitEndsInUpdateHalfItPlusOne)
{
    ProbeFix fix;
    fix.waitFrames = GetParam().waitFrames;
    place(fix);
    // At two counts per update, 60 updates reach 120 and update 61 acts on it. In the same way 180
    // gives 90 + 1 = 91, and a wait of 0 attacks in update 1.
    EXPECT_EQ(firstAttack(fix, 320, 200), GetParam().firstAttack);
    EXPECT_EQ(fix.mode, MODE_ATTACK);
    EXPECT_EQ(fix.animation, fix.attackAnimation.get());
}

INSTANTIATE_TEST_SUITE_P(Waits, FixWaitTest,
                         ::testing::Values(WaitCase{120, 61}, WaitCase{180, 91}, WaitCase{0, 1}),
                         RowName());

TEST_F(FixEnemyTest, AWaitThatEndsOutOfRangeStartsAgainOrStaysEndedByTheClassesChoice)
{
    // With the wait restarted at each end, a target coming into range waits
    // for the next end; without it, the next update attacks.
    for (const bool restarts : {true, false}) {
        ProbeFix fix;
        fix.restartsWait = restarts;
        place(fix);
        // x 900 is 600 pixels away, outside both ranges. Seventy updates carry the enemy past the
        // first end of its wait, in update 61.
        for (int32_t update = 1; update <= 70; ++update) {
            step(fix, 900, 200);
        }
        EXPECT_EQ(fix.begins, 0);
        // A wait restarted in update 61 ends again 61 updates later, in update 122, which is 70 +
        // 52.
        EXPECT_EQ(firstAttack(fix, 320, 200), restarts ? 52 : 1) << restarts;
    }
}

struct FacingCase {
    int32_t targetX;
    bool right;
};

class FixFacingTest : public FixEnemyTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(FixFacingTest, TheAttackTurnsRightOnlyToATargetStrictlyRight)
{
    ProbeFix fix;
    fix.waitFrames = 0;
    place(fix);
    // The enemy starts out facing the wrong way, so the check fails unless the attack turns it.
    fix.facingRight = !GetParam().right;
    ASSERT_EQ(firstAttack(fix, GetParam().targetX, 200), 1);
    EXPECT_EQ(fix.facingRight, GetParam().right);
}

// The enemy stands at x 300, so a target in its own column counts as left.
INSTANTIATE_TEST_SUITE_P(Targets, FixFacingTest,
                         ::testing::Values(FacingCase{300, false}, FacingCase{301, true}, FacingCase{299, false}),
                         RowName());

struct HoldCase {
    int32_t holdFrames;
    int32_t updatesAfterWrap;  // from the wrap to the update that finishes
};

class FixHoldTest : public FixEnemyTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(FixHoldTest, TheLastFrameIsHeldThenTheEnemyWaitsAtItsPace)
{
    ProbeFix fix;
    fix.waitFrames = 0;
    fix.holdFrames = GetParam().holdFrames;
    place(fix);
    ASSERT_EQ(firstAttack(fix, 320, 200), 1);
    int32_t wrapped = -1;
    for (int32_t update = 1; update <= 100 && fix.finishes == 0; ++update) {
        // The target leaves the range at once, and the attack under way still has to run to its
        // end.
        step(fix, 900, 200);
        // The counter rests at -1 and becomes 0 when the picture ends, so the first update showing
        // 0 is the wrap. The picture is then stopped on frame 3, the last of frames 0 to 3.
        if (wrapped < 0 && fix.holdCounter == 0) {
            wrapped = update;
            EXPECT_FALSE(fix.animating);
            EXPECT_EQ(fix.attackAnimation->getFrame(), 3);
        }
        if (fix.finishes == 1) {
            // The finish comes one update after the hold has been counted. With the wrap in update
            // 4, the hold of 60 finishes in update 65, inside the loop's limit of 100.
            EXPECT_EQ(update - wrapped, GetParam().updatesAfterWrap);
        }
    }
    // Four frames at one update each, the first shown in the update that
    // started, so the wrap comes in the fourth update after it.
    EXPECT_EQ(wrapped, 4);
    EXPECT_EQ(fix.finishes, 1);
    EXPECT_EQ(fix.mode, MODE_WAIT);
    EXPECT_EQ(fix.period, 30);
    EXPECT_EQ(fix.holdCounter, -1);
    EXPECT_GT(fix.attacks, 0);
}

INSTANTIATE_TEST_SUITE_P(Holds, FixHoldTest, ::testing::Values(HoldCase{0, 1}, HoldCase{3, 4}, HoldCase{60, 61}),
                         RowName());

// The waits cover the stand picture's whole cycle, so one attack starts in
// the update in which that picture comes to its end: the hold still waits
// for the attack's own last frame.
TEST_F(FixEnemyTest, TheHoldWaitsForTheAttacksLastFrameWhereverThePictureBeforeItStood)
{
    // Two stand frames at period 30 make a cycle of 60 updates. Even waits from 0 to 200 put the
    // start of the attack anywhere from update 1 to update 101, more than one cycle.
    for (int32_t waitFrames = 0; waitFrames <= 200; waitFrames += 2) {
        ProbeFix fix;
        fix.waitFrames = waitFrames;
        place(fix);
        ASSERT_GT(firstAttack(fix, 320, 200), 0) << waitFrames;
        for (int32_t update = 0; update < 20 && fix.holdCounter != 0; ++update) {
            step(fix, 900, 200);
        }
        ASSERT_EQ(fix.holdCounter, 0) << waitFrames;
        EXPECT_EQ(fix.animation, fix.attackAnimation.get()) << waitFrames;
        EXPECT_EQ(fix.attackAnimation->getFrame(), 3) << waitFrames;
    }
}

TEST_F(FixEnemyTest, AHitDuringTheAttackSendsItBackToWaitingUnpushedAndUnheld)
{
    ProbeFix fix;
    fix.waitFrames = 0;
    place(fix);
    ASSERT_EQ(firstAttack(fix, 320, 200), 1);
    step(fix, 320, 200);
    // The hit lands one update after the attack started, well before the wrap in the fourth, so no
    // hold has begun.
    fix.damage(10, 250, 12, -6, 20);
    EXPECT_EQ(fix.mode, MODE_WAIT);
    EXPECT_FALSE(fix.noticed);
    EXPECT_FALSE(fix.has(MS_ATTACK));
    EXPECT_FALSE(fix.has(MS_JUMP));
    EXPECT_EQ(fix.knockbackX, 0);
    EXPECT_EQ(fix.knockbackY, 0);
    EXPECT_EQ(fix.hp, 90);
    // The target stays in range and the wait is 0, yet the damage picture must still be showing
    // after these updates and the broken attack must not be finished late.
    for (int32_t update = 0; update < 30; ++update) {
        step(fix, 320, 200);
    }
    EXPECT_EQ(fix.x, 300);
    EXPECT_EQ(fix.y, 200);
    EXPECT_EQ(fix.finishes, 0);
    EXPECT_EQ(fix.holdCounter, -1);
    EXPECT_EQ(fix.animation, fix.damageAnimation.get());
}

TEST_F(FixEnemyTest, ADormantEnemyShowsItsDisguiseWakesOnNoticeAndThenWaits)
{
    ProbeFix fix(3);
    fix.startMode = MODE_IDLE;
    place(fix);
    ASSERT_NE(fix.dormantAnimation, nullptr);
    EXPECT_EQ(fix.dormantAnimation->getPicture(), world.findTexture(kolt::KString(u"image/test/fix_dormant.kte")));
    step(fix, 900, 200);
    EXPECT_EQ(fix.animation, fix.dormantAnimation.get());
    EXPECT_FALSE(fix.noticed);
    // (500, 400) is exactly 200 away on both axes, the edge of the notice range, and beyond the
    // search range of 100.
    step(fix, 500, 400);
    EXPECT_TRUE(fix.noticed);
    EXPECT_EQ(fix.animation, fix.walkAnimation.get());
    EXPECT_EQ(fix.period, 3);
    // The notice stays when the target goes away; three frames at three
    // updates each, the first shortened by the two ticks the disguise
    // counted, then waiting.
    int32_t woken = -1;
    for (int32_t update = 1; update <= 20 && woken < 0; ++update) {
        step(fix, 900, 200);
        if (fix.mode == MODE_WAIT) {
            woken = update;
        }
    }
    // Three frames at period 3 are nine ticks, and the two already counted leave seven.
    EXPECT_EQ(woken, 7);
    EXPECT_EQ(fix.period, 30);
    EXPECT_EQ(fix.begins, 0);
}

TEST_F(FixEnemyTest, AOneFrameWakingAnimationNeverWrapsSoTheEnemyStaysIdle)
{
    ProbeFix fix(1);
    fix.startMode = MODE_IDLE;
    place(fix);
    // The target is inside both ranges throughout, so nothing but the missing wrap keeps the enemy
    // from waiting and attacking.
    for (int32_t update = 0; update < 200; ++update) {
        step(fix, 320, 200);
    }
    EXPECT_TRUE(fix.noticed);
    EXPECT_EQ(fix.mode, MODE_IDLE);
    EXPECT_EQ(fix.begins, 0);
}

TEST_F(FixEnemyTest, WithoutADisguiseTheIdleEnemyKeepsItsPicture)
{
    ProbeFix fix;
    // This must be set before place(), because loading reads it.
    fix.dormant = false;
    fix.startMode = MODE_IDLE;
    place(fix);
    EXPECT_EQ(fix.dormantAnimation, nullptr);
    Animation* before = fix.animation;
    step(fix, 900, 200);
    EXPECT_EQ(fix.animation, before);
}

struct RangeCase {
    int32_t rangeX;
    int32_t rangeY;
    int32_t dx;
    int32_t dy;
    bool noticed;
};

class FixRangeTest : public FixEnemyTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(FixRangeTest, TheNoticeIsInclusiveAndANegativeRangePassesItsAxis)
{
    ProbeFix fix;
    fix.startMode = MODE_IDLE;
    fix.noticeRangeX = GetParam().rangeX;
    fix.noticeRangeY = GetParam().rangeY;
    place(fix);
    fix.think(300 + GetParam().dx, 200 + GetParam().dy);
    EXPECT_EQ(fix.noticed, GetParam().noticed);
}

// Both axes have to pass: in {-1, 0, -900, 1} the x axis is unlimited, but one pixel on y fails
// the notice. A range of 0 accepts just the same coordinate, and 350 accepts -350 but not -351.
INSTANTIATE_TEST_SUITE_P(Ranges, FixRangeTest,
                         ::testing::Values(RangeCase{-1, -1, 5000, -5000, true}, RangeCase{0, 0, 0, 0, true},
                                           RangeCase{0, 0, 1, 0, false}, RangeCase{0, 0, 0, -1, false},
                                           RangeCase{0, -1, 0, 900, true}, RangeCase{-1, 0, -900, 1, false},
                                           RangeCase{350, 350, 350, -350, true},
                                           RangeCase{350, 350, -351, 0, false}),
                         RowName());

TEST_F(FixEnemyTest, TheSearchRangeOfZeroTakesOnlyTheSameColumn)
{
    for (const int32_t dx : {0, 1}) {
        ProbeFix fix;
        fix.waitFrames = 0;
        fix.searchRangeX = 0;
        fix.searchRangeY = -1;
        place(fix);
        // The range of -1 lets y -4000 pass, so the column alone decides. In range, a wait of 0
        // attacks in update 1; five updates without an attack give -1.
        EXPECT_EQ(firstAttack(fix, 300 + dx, -4000, 5), dx == 0 ? 1 : -1) << dx;
    }
}

TEST_F(FixEnemyTest, TheFrameHookRunsEveryUpdateUntilDeath)
{
    ProbeFix fix;
    place(fix);
    for (int32_t update = 0; update < 5; ++update) {
        step(fix, 900, 200);
    }
    EXPECT_EQ(fix.hooks, 5);
    fix.die();
    step(fix, 900, 200);
    EXPECT_EQ(fix.hooks, 5);
}

struct TextCase {
    int32_t flags;
    const char16_t* text;
};

class MotionStateTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(MotionStateTextTest, EverySetBitGivesItsNameAndABlankInBitOrder)
{
    EXPECT_EQ(enemy::motionStateText(GetParam().flags), kolt::KString(GetParam().text));
}

// Names follow the bit order, not the order of the terms: MS_ATTACK is written first in the second
// row and printed last. 0x200000 and the top bit have no name and add nothing, so -1 gives 21
// names. Each name is followed by a blank, the last one included.
INSTANTIATE_TEST_SUITE_P(
    Words, MotionStateTextTest,
    ::testing::Values(TextCase{0, u""}, TextCase{MS_ATTACK | MS_STAND | MS_DAMAGE, u"MS_STAND MS_DAMAGE MS_ATTACK "},
                      TextCase{MS_SUPER_ARMOR | 0x200000 | static_cast<int32_t>(0x80000000U), u"MS_SUPER_ARMOR "},
                      TextCase{MS_LIBERATION_START | MS_DEAD, u"MS_DEAD MS_LIBERATION_START "},
                      TextCase{-1, u"MS_STAND MS_INVINCIBLE MS_MOVE MS_JUMP MS_SQUAT MS_DASH MS_DAMAGE MS_DOWN "
                                   u"MS_DEAD MS_DISAPPEAR MS_PINCH MS_SOAK MS_LIBERATION_START MS_LIBERATION "
                                   u"MS_HELP MS_ATTACK MS_DASH_ATTACK MS_SKILL MS_HEAL MS_MAGIC MS_SUPER_ARMOR "}),
    RowName());

}  // namespace
}  // namespace morva::test
