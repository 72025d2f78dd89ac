/*
 * Calls Ruzi's move scripts directly, without pad input, and checks what each hands to the world
 * and how it changes her. A RuziBench supplies a standing heroine over a world that keeps the
 * released attacks. The table test sets her state, runs one script, then compares the slashes, the
 * animation period and the horizontal speed with the row. The other tests cover what a row can't
 * hold: sparks, combo timing, vertical speeds, the canceller and the rush. State has to be set
 * before the script runs, because use counts, motion flags, facing and liberation decide the
 * outcome.
 */
#include "enemies/attacks/AttackCanceller.h"
#include "enemies/attacks/Renshougeki.h"
#include "tests/player/RuziBench.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// Keeps air moves apart from ground moves in the moveUse counts. The low part names the direction
// in both: 0 neutral, 1 up, 2 down, 4 forward, so AIR | 4 is the air forward attack.
constexpr int32_t AIR = CharaObject::AIR_MOVE;

// One press of a move: the state she is in, the script, and what it must
// release. Powers and delays are written out for P = 5, t = 4 (plain) and
// P = 7, t = 3 (liberated).
struct MoveCase {
    // Also becomes the test's name once other characters turn into underscores, so two rows must
    // still differ after that change.
    std::string name;
    bool liberated;
    bool facingRight;
    int32_t flags;              // MS_STAND or MS_JUMP
    // A filled map also tells the test to stop the previous pose, since a combo step is refused
    // while that pose runs.
    std::map<int32_t, int32_t> uses;  // move-use counts before the press
    // Called straight on the heroine; the table test does not look at the returned bool.
    bool (Ruzi::*script)();
    // In order of release, and empty when no slash may appear. Other attack objects, such as the
    // rush of skill N, are not listed here and have their own checks.
    std::vector<SlashSeen> slashes;
    // A value of -1 means the press must leave the period as it was.
    int32_t period;  // her animation period after the press
    // Signed, with negative to the left. A 0 in an air row is not checked at all, while a 0 in a
    // ground row is.
    float vx;        // her speed after the press (from 0)
};

// GoogleTest prints a parameter through this operator, so a failing row shows up by its name.
std::ostream& operator<<(std::ostream& out, const MoveCase& c)
{
    return out << c.name;
}

// Slash fields run in the order of SlashSeen: offset, half size, power, knockback, stun, delay. N1
// reads as a box at (-25, 2) of half size 36 by 47 with power 2P = 10 and delay t = 4; liberated,
// the same blow gives 2 * 7 = 14 and 3. Facing right mirrors the x offset and the speed, but
// knockback keeps its sign in the rows here except for skill F, where 10 becomes -10. Air up moves
// her backwards: 7 when facing left, -7 when facing right.
const MoveCase MOVES[] = {
    {"N1", false, false, MS_STAND, {}, &Ruzi::attackGroundNeutral, {{-25, 2, 36, 47, 10, 1, 0, 1, 4}}, 4, 0},
    {"N1 liberated", true, false, MS_STAND, {}, &Ruzi::attackGroundNeutral, {{-25, 2, 36, 47, 14, 1, 0, 1, 3}}, 3, 0},
    {"N1 facing right", false, true, MS_STAND, {}, &Ruzi::attackGroundNeutral, {{25, 2, 36, 47, 10, 1, 0, 1, 4}}, 4, 0},
    {"N2", false, false, MS_STAND, {{0, 1}}, &Ruzi::attackGroundNeutral, {{-30, 5, 34, 38, 10, 1, -2, 2, 4}}, 4, -5},
    {"N2 liberated", true, true, MS_STAND, {{0, 1}}, &Ruzi::attackGroundNeutral, {{30, 5, 34, 38, 14, 1, -2, 2, 3}}, 3, 5},
    {"N3", false, false, MS_STAND, {{0, 2}}, &Ruzi::attackGroundNeutral, {{-25, -10, 36, 50, 15, 2, -2, 5, 4}}, 4, -10},
    {"N3 liberated", true, false, MS_STAND, {{0, 2}}, &Ruzi::attackGroundNeutral, {{-25, -10, 36, 50, 21, 2, -2, 5, 3}}, 3, -10},
    {"N4 is nothing", false, false, MS_STAND, {{0, 3}}, &Ruzi::attackGroundNeutral, {}, -1, 0},
    {"F1", false, false, MS_STAND, {}, &Ruzi::attackGroundForward, {{-44, 3, 40, 12, 10, 5, 0, 1, 2}}, 3, -10},
    {"F1 liberated", true, false, MS_STAND, {}, &Ruzi::attackGroundForward, {{-44, 3, 40, 12, 14, 5, 0, 1, 1}}, 2, -10},
    {"F2", false, true, MS_STAND, {{4, 1}}, &Ruzi::attackGroundForward, {{44, 3, 40, 12, 10, 5, 0, 1, 2}}, 3, 10},
    {"F3", false, false, MS_STAND, {{4, 2}}, &Ruzi::attackGroundForward, {{-44, 3, 40, 12, 10, 3, 0, 1, 2}}, 3, -10},
    {"F3 liberated", true, false, MS_STAND, {{4, 2}}, &Ruzi::attackGroundForward, {{-44, 3, 40, 12, 14, 3, 0, 1, 1}}, 2, -10},
    {"F4 is nothing", false, false, MS_STAND, {{4, 3}}, &Ruzi::attackGroundForward, {}, -1, 0},
    {"up", false, false, MS_STAND, {}, &Ruzi::attackGroundUp, {{-9, -21, 53, 42, 10, 10, -18, 5, 3}}, 3, 0},
    {"up liberated", true, false, MS_STAND, {}, &Ruzi::attackGroundUp, {{-9, -21, 53, 42, 14, 10, -18, 5, 2}}, 2, 0},
    {"up twice is nothing", false, false, MS_STAND, {{1, 1}}, &Ruzi::attackGroundUp, {}, -1, 0},
    {"dash", false, false, MS_STAND, {}, &Ruzi::attackDash, {{-68, -6, 68, 38, 5, 1, 0, 10, 0}}, 4, -20},
    {"dash liberated", true, true, MS_STAND, {}, &Ruzi::attackDash, {{68, -6, 68, 38, 7, 1, 0, 10, 0}}, 3, 20},
    {"J1", false, false, MS_JUMP, {}, &Ruzi::attackAirNeutral, {{-37, -4, 45, 35, 15, 1, -5, 10, 4}}, 4, 0},
    {"J1 liberated", true, false, MS_JUMP, {}, &Ruzi::attackAirNeutral, {{-37, -4, 45, 35, 21, 1, -5, 10, 3}}, 3, 0},
    {"J2", false, false, MS_JUMP, {{AIR | 0, 1}}, &Ruzi::attackAirNeutral, {{-25, -5, 50, 39, 20, 5, -1, 10, 4}}, 4, -3},
    {"J2 liberated", true, false, MS_JUMP, {{AIR | 0, 1}}, &Ruzi::attackAirNeutral, {{-25, -5, 50, 39, 28, 5, -1, 10, 3}}, 3, -3},
    {"J3 is nothing", false, false, MS_JUMP, {{AIR | 0, 2}}, &Ruzi::attackAirNeutral, {}, -1, 0},
    {"air forward", false, false, MS_JUMP, {}, &Ruzi::attackAirForward, {{-37, -4, 45, 35, 20, 10, -5, 10, 4}}, 4, 0},
    {"air forward liberated", true, false, MS_JUMP, {}, &Ruzi::attackAirForward, {{-37, -4, 45, 35, 28, 10, -5, 10, 3}}, 3, 0},
    {"air up", false, false, MS_JUMP, {}, &Ruzi::attackAirUp, {{-10, -55, 45, 36, 20, 5, -10, 5, 4}}, 4, 7},
    {"air up facing right", false, true, MS_JUMP, {}, &Ruzi::attackAirUp, {{10, -55, 45, 36, 20, 5, -10, 5, 4}}, 4, -7},
    {"dive", false, false, MS_JUMP, {}, &Ruzi::attackAirDown, {{-5, 60, 20, 35, 5, 10, -1, 5, 4}}, 5, 0},
    {"dive liberated", true, false, MS_JUMP, {}, &Ruzi::attackAirDown, {{-5, 60, 20, 35, 7, 10, -1, 5, 3}}, 5, 0},
    {"skill N", false, false, MS_STAND, {}, &Ruzi::skillN, {{-25, 11, 39, 35, 20, 0, -5, 5, 4}}, 4, 0},
    {"skill N liberated", true, false, MS_STAND, {}, &Ruzi::skillN, {{-25, 11, 39, 35, 28, 0, -5, 5, 3}}, 3, 0},
    {"skill F", false, false, MS_STAND, {}, &Ruzi::skillF, {{-8, -25, 30, 21, 10, 10, -10, 1, 4}}, 4, 0},
    {"skill F facing right", false, true, MS_STAND, {}, &Ruzi::skillF, {{8, -25, 30, 21, 10, -10, -10, 1, 4}}, 4, 0},
    {"skill F liberated", true, false, MS_STAND, {}, &Ruzi::skillF, {{-8, -25, 30, 21, 14, 10, -10, 1, 3}}, 4, 0},
    {"skill U", false, false, MS_STAND, {}, &Ruzi::skillU, {}, 3, 0},
    {"skill D", false, false, MS_STAND, {}, &Ruzi::skillD, {}, 3, 0},
    {"skill JN", false, false, MS_JUMP, {}, &Ruzi::skillJN, {{-18, 8, 39, 45, 20, -1, -5, 6, 0}}, 3, 0},
    {"skill JN liberated", true, true, MS_JUMP, {}, &Ruzi::skillJN, {{18, 8, 39, 45, 28, -1, -5, 6, 0}}, 3, 0},
    {"skill JF", false, false, MS_JUMP, {}, &Ruzi::skillJF,
     {{-20, -5, 40, 12, 15, -10, -5, 1, 0}, {-26, 5, 38, 12, 15, -1, -5, 1, 12}}, 2, 0},
    {"skill JF liberated", true, false, MS_JUMP, {}, &Ruzi::skillJF,
     {{-20, -5, 40, 12, 21, -10, -5, 1, 0}, {-26, 5, 38, 12, 21, -1, -5, 1, 12}}, 2, 0},
    {"skill JD", false, false, MS_JUMP, {}, &Ruzi::skillJD, {}, 4, 0},
};

class RuziMoveTable : public HeadlessTest, public ::testing::WithParamInterface<MoveCase> {
protected:
    // GoogleTest builds a new fixture for each row, so use counts and released slashes never carry
    // over from one row to the next.
    RuziBench bench;
};

TEST_P(RuziMoveTable, ReleasesItsSlashes)
{
    const MoveCase& c = GetParam();
    Ruzi& ruzi = bench.ruzi;
    if (c.liberated) {
        bench.liberate();
    }
    // Has to follow liberate(), which leaves her standing; this puts the row's stance back and
    // keeps the liberation bit that the scripts read.
    ruzi.motionFlags = c.flags | (c.liberated ? MS_LIBERATION : 0);
    ruzi.facingRight = c.facingRight;
    // The count picks the combo step: with {0, 2} the neutral attack plays N3, and with {0, 3} it
    // has nothing left to release.
    for (const auto& [id, count] : c.uses) {
        ruzi.moveUse[id] = count;
    }
    // The previous hit's pose has stopped on its last frame.
    ruzi.animating = c.uses.empty();
    // Read after the liberation, so that a change made by liberate() is not mistaken for one made
    // by the script.
    const int32_t periodBefore = ruzi.period;
    const bool air = (c.flags & MS_JUMP) != 0;

    (ruzi.*c.script)();

    // The bench skips attacks that are not slashes or have no hit box, and reads the half size
    // from the right and bottom edges of the first box.
    EXPECT_EQ(bench.newSlashes(), c.slashes);
    EXPECT_EQ(ruzi.period, c.period < 0 ? periodBefore : c.period);
    // An air row with speed 0 makes no claim about vx, so it is skipped; air rows such as J2 with
    // -3 are compared.
    if (!air || c.vx != 0.0F) {
        EXPECT_FLOAT_EQ(ruzi.vx, c.vx);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMove, RuziMoveTable, ::testing::ValuesIn(MOVES),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "N1 facing right" becomes "N1_facing_right".
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

// Which spark each move's first slash shows, and how it is blended.
class RuziSparkTest : public HeadlessTest {};

TEST_F(RuziSparkTest, EachMoveShowsItsSpark)
{
    using P = RuziPictures;
    struct SparkCase {
        const char* name;
        int32_t flags;
        bool (Ruzi::*script)();
        // Compared with the picture held by the same heroine's own effect animation, so no image
        // name is spelled out here.
        P::Effect spark;
        int32_t mode;
    };
    const SparkCase cases[] = {
        {"N1", MS_STAND, &Ruzi::attackGroundNeutral, P::SPARK, DRAW_ADD},
        {"F1", MS_STAND, &Ruzi::attackGroundForward, P::SPARK, DRAW_ADD},
        {"up", MS_STAND, &Ruzi::attackGroundUp, P::SPARK, DRAW_ADD},
        {"dash", MS_STAND, &Ruzi::attackDash, P::FIRE_SPARK, DRAW_ADD},
        {"J1", MS_JUMP, &Ruzi::attackAirNeutral, P::SPARK2, DRAW_ADD},
        {"air forward", MS_JUMP, &Ruzi::attackAirForward, P::SPARK2, DRAW_ADD},
        {"air up", MS_JUMP, &Ruzi::attackAirUp, P::SPARK2, DRAW_ADD},
        {"dive", MS_JUMP, &Ruzi::attackAirDown, P::SPARK2, DRAW_ADD},
        {"skill N", MS_STAND, &Ruzi::skillN, P::SPARK2, DRAW_ADD},
        {"skill F", MS_STAND, &Ruzi::skillF, P::SPARK2, DRAW_ADD},
        {"skill JN", MS_JUMP, &Ruzi::skillJN, P::SPARK, DRAW_ADD},
        {"skill JF", MS_JUMP, &Ruzi::skillJF, P::SPARK, DRAW_ADD},
    };
    for (const SparkCase& c : cases) {
        // A new bench for each case gives unused moves and no running pose; on a shared one the
        // later presses could be refused or play another combo step.
        RuziBench b;
        b.ruzi.motionFlags = c.flags;
        (b.ruzi.*c.script)();
        const auto slashes = b.released<Slash>();
        // Must be an ASSERT, as front() on an empty vector is undefined. A failure here ends the
        // whole test, so the later cases do not run.
        ASSERT_FALSE(slashes.empty()) << c.name;
        EXPECT_EQ(slashes.front()->sparkTexture, b.ruzi.effectAnimation(c.spark)->getPicture()) << c.name;
        EXPECT_EQ(slashes.front()->sparkDrawMode, c.mode) << c.name;
        EXPECT_EQ(slashes.front()->attribute, 1) << c.name;
    }
    // Skill JF's second blow is the dark one, subtracted.
    RuziBench b;
    b.ruzi.motionFlags = MS_JUMP;
    b.ruzi.skillJF();
    const auto slashes = b.released<Slash>();
    // Guards the index below: the second slash is the one that waits 12 frames in the table.
    ASSERT_EQ(slashes.size(), 2U);
    EXPECT_EQ(slashes[1]->sparkTexture, b.ruzi.effectAnimation(P::DARK_SPARK)->getPicture());
    EXPECT_EQ(slashes[1]->sparkDrawMode, DRAW_SUBTRACT);
    // The rush of skill N shows the cross fire spark.
    RuziBench n;
    n.ruzi.skillN();
    // Looked up by class, because skill N also releases an ordinary slash, whose spark the list
    // above checks.
    const auto rushes = n.released<Renshougeki>();
    ASSERT_EQ(rushes.size(), 1U);
    EXPECT_EQ(rushes.front()->sparkTexture, n.ruzi.effectAnimation(P::CROSS_FIRE_SPARK)->getPicture());
}

class RuziMoveTest : public HeadlessTest {
protected:
    RuziBench bench;
    // Another name for the bench's heroine, so changes made through either are the same. It is
    // bound to bench, which is declared first.
    Ruzi& ruzi = bench.ruzi;
};

// The count goes 0 to 1 on the first press, stays at 1 when the second is refused, and reaches 2
// on the third, which plays N2. A refused press must not use up a combo step.
TEST_F(RuziMoveTest, TheCombosAdvanceOnlyOnceThePreviousPoseHasStopped)
{
    EXPECT_TRUE(ruzi.attackGroundNeutral());
    EXPECT_EQ(ruzi.moveUse[0], 1);
    // The N1 pose is still running.
    EXPECT_FALSE(ruzi.attackGroundNeutral());
    EXPECT_EQ(ruzi.moveUse[0], 1);
    ruzi.animating = false;
    EXPECT_TRUE(ruzi.attackGroundNeutral());
    EXPECT_EQ(ruzi.moveUse[0], 2);
    EXPECT_EQ(ruzi.animation, ruzi.attackAnimation(RuziPictures::ATK_N2));
}

TEST_F(RuziMoveTest, AirAttacksAnswerTrueEvenWhenTheyMakeNothing)
{
    ruzi.motionFlags = MS_JUMP;
    // One use already spends each of these three moves: forward (4), up (1) and down (2). The
    // scripts still answer true, unlike the ground neutral attack, which answers false when it is
    // refused.
    ruzi.moveUse[AIR | 4] = 1;
    ruzi.moveUse[AIR | 1] = 1;
    ruzi.moveUse[AIR | 2] = 1;
    EXPECT_TRUE(ruzi.attackAirForward());
    EXPECT_TRUE(ruzi.attackAirUp());
    EXPECT_TRUE(ruzi.attackAirDown());
    EXPECT_TRUE(bench.newSlashes().empty());
}

// The presses share one heroine, so their order counts: the two neutral presses are the first and
// second air combo steps. Positive vy points down the screen, so -10 is a rise and 17 a fast fall.
TEST_F(RuziMoveTest, AirMovesSetTheirSpeeds)
{
    ruzi.motionFlags = MS_JUMP;
    ruzi.vy = 1.0F;
    ruzi.attackAirNeutral();
    EXPECT_FLOAT_EQ(ruzi.vy, -1.0F);
    ruzi.attackAirNeutral();
    EXPECT_FLOAT_EQ(ruzi.vy, -6.0F);
    // Starts away from zero so that the check below proves the forward attack clears it.
    ruzi.vyAccum = 3.0F;
    ruzi.attackAirForward();
    EXPECT_FLOAT_EQ(ruzi.vy, -5.0F);
    EXPECT_FLOAT_EQ(ruzi.vyAccum, 0.0F);
    ruzi.attackAirUp();
    EXPECT_FLOAT_EQ(ruzi.vy, -10.0F);
    // Replaces the -10 left by the up attack, so the dive starts from a known falling speed.
    ruzi.vy = 2.0F;
    ruzi.attackAirDown();
    EXPECT_FLOAT_EQ(ruzi.vy, 17.0F);
    EXPECT_EQ(ruzi.animation, ruzi.attackAnimation(RuziPictures::ATK_JUMP_D));
}

TEST_F(RuziMoveTest, TheDownAttackReleasesACancellerAtHerBody)
{
    for (const bool liberated : {false, true}) {
        RuziBench b;
        if (liberated) {
            b.liberate();
        }
        // The bench leaves her facing left, so turning her makes the canceller's facing a real
        // check.
        b.ruzi.facingRight = true;
        ASSERT_TRUE(b.ruzi.attackGroundDown());
        const auto cancellers = b.released<AttackCanceller>();
        // Exactly one is expected, and the check also guards front() on the next line.
        ASSERT_EQ(cancellers.size(), 1U);
        const AttackCanceller& c = *cancellers.front();
        EXPECT_EQ(c.waitFrames, liberated ? 3 : 6);
        EXPECT_EQ(c.x, 300);
        // She stands at y 200, so the canceller sits 15 pixels below her own point.
        EXPECT_EQ(c.y, 215);
        EXPECT_TRUE(c.facingRight);
        EXPECT_TRUE(c.persistent);
        EXPECT_EQ(c.attribute, 4);
        // It carries no power, yet still has a knockback of 20 and a stun of 5.
        EXPECT_EQ(c.power, 0);
        EXPECT_EQ(c.knockbackX, 20);
        EXPECT_EQ(c.knockbackY, 0);
        EXPECT_EQ(c.stunFrames, 5);
        ASSERT_EQ(c.hitRects.size(), 1U);
        EXPECT_EQ(c.hitRects[0].offsetY, 3);
        EXPECT_EQ(c.hitRects[0].right, 65);
        EXPECT_EQ(c.hitRects[0].bottom, 35);
        EXPECT_TRUE(c.has(MS_INVINCIBLE));
        EXPECT_EQ(b.ruzi.period, liberated ? 1 : 2);
        EXPECT_EQ(b.ruzi.animation, b.ruzi.attackAnimation(RuziPictures::ATK_D));
        // A second press straight after the first is refused.
        EXPECT_FALSE(b.ruzi.attackGroundDown());
    }
}

TEST_F(RuziMoveTest, SkillNSendsTheRushAhead)
{
    for (const bool liberated : {false, true}) {
        RuziBench b;
        if (liberated) {
            b.liberate();
        }
        b.ruzi.facingRight = true;
        ASSERT_TRUE(b.ruzi.skillN());
        const auto rushes = b.released<Renshougeki>();
        ASSERT_EQ(rushes.size(), 1U);
        const Renshougeki& r = *rushes.front();
        // Sixteen times the power base: 16 * 5 = 80 plain and 16 * 7 = 112 liberated.
        EXPECT_EQ(r.power, liberated ? 112 : 80);
        EXPECT_EQ(r.knockbackX, 0);
        EXPECT_EQ(r.knockbackY, -1);
        EXPECT_EQ(r.stunFrames, 0);
        // Positive because she faces right; liberation raises the power but leaves this speed
        // alone.
        EXPECT_FLOAT_EQ(r.vx, 20.0F);
        EXPECT_EQ(r.hitRects.size(), 3U);
        // The rush starts from her own position, not from an offset in front of her.
        EXPECT_EQ(r.x, 300);
        EXPECT_EQ(r.y, 200);
    }
}

}  // namespace
}  // namespace morva::test
