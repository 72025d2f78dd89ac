/*
 * Drives the boss through his whole cycle against a fake world: idle, rising with pairs of hell
 * fire, vanishing, a sweep of teleports that cast one spell at each point, and the return to idle.
 * Single updates go through approach, while tests that need a later state set the state, height or
 * alpha by hand to get there in one step. Random choices are scripted by pushing draws beforehand,
 * so they must be pushed in the order the boss takes them. Level values and the picking of sweep
 * columns are also tested on a bare boss without a world.
 */
#include "enemies/bosses/Arfild.h"
#include "action/obj/ObjectSteps.h"
#include "enemies/attacks/AnimationAttack.h"
#include "enemies/attacks/HellFire.h"
#include "enemies/attacks/HellFlame.h"
#include "enemies/attacks/NahertBlitz.h"
#include "tests/action/FakeWorld.h"
#include "tests/bosses/BossDrawsForTests.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using attack::AnimationAttack;
using attack::arfild::NahertBlitz;
using attack::blood::HellFlame;
using Point = Arfild::Point;

// A room with the boss loaded, placed and reset, ready for its first update. The world becomes the
// owner before loadAll, and the position is set before onReset.
struct ArfildArena {
    explicit ArfildArena(int32_t level = LEVEL_NORMAL) : arfild(level)
    {
        world.mapWidth = 896;
        world.mapHeight = 608;
        arfild.owner = &world;
        arfild.loadAll();
        arfild.x = 550;
        arfild.y = 526;
        arfild.onReset();
    }

    // The pointers are borrowed from the world's attack list; do not use them once that list has
    // been cleared.
    template <typename T>
    std::vector<T*> attacksOf() { return world.enemyAttacksOf<T>(); }

    // Runs one update of the fighting state directly, past the waiting that think does. The
    // attacks already cast are not moved, so the list changes only by what the boss does.
    void step() { arfild.approach(0, 0); }

    // Declared before the boss, who points to it as his owner, so it is built first and destroyed
    // last.
    FakeWorld world;
    Arfild arfild;
};

// The values one level must give; a level's row is compared field by field after setupByLevel.
struct LevelCase {
    int32_t level;
    int32_t hp;
    float hellFireSpeed;
    int32_t blitzSpeed;
    int32_t blitzHitInterval;
    int32_t flamePower;
    int32_t positionCount;
};

class ArfildLevelTest : public HeadlessTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ArfildLevelTest, EachLevelSetsItsRow)
{
    const LevelCase& c = GetParam();
    Arfild a(c.level);
    // Needs neither an owner nor loaded pictures, so the boss stands alone here.
    a.setupByLevel();
    EXPECT_EQ(a.hp, c.hp);
    EXPECT_EQ(a.maxHp, c.hp);
    EXPECT_FLOAT_EQ(a.hellFireSpeed, c.hellFireSpeed);
    EXPECT_EQ(a.blitzSpeed, c.blitzSpeed);
    EXPECT_EQ(a.blitzHitInterval, c.blitzHitInterval);
    EXPECT_EQ(a.flamePower, c.flamePower);
    EXPECT_EQ(a.positionCount, c.positionCount);
    EXPECT_EQ(a.defence, 0);
}

// Nightmare's flames at power 1 and hard's bar at interval 1 are kept.
INSTANTIATE_TEST_SUITE_P(Levels, ArfildLevelTest,
                         ::testing::Values(LevelCase{LEVEL_ONE_HIT, 500, 5.0F, 1, 5, 1, 5},
                                           LevelCase{LEVEL_EASY, 800, 7.0F, 1, 4, 3, 6},
                                           LevelCase{LEVEL_NORMAL, 1700, 10.0F, 1, 3, 4, 7},
                                           LevelCase{LEVEL_HARD, 2500, 12.0F, 2, 1, 5, 8},
                                           LevelCase{LEVEL_NIGHTMARE, 4000, 15.0F, 2, 3, 1, 9}));

// A count of eleven equals the number of columns, so from the first column on there are just as
// many left as points wanted, and none is left to chance. The columns run from 96 to 736, 64
// apart.
TEST_F(HeadlessTest, ArfildWithoutALevelKeepsElevenPointsAndTakesEveryColumnWithoutAChance)
{
    Arfild a(0);
    a.setupByLevel();
    EXPECT_EQ(a.positionCount, 11);
    // The counter runs on over the generator's life, so only the difference between two readings
    // tells what pickPositions drew.
    const int before = headless().random().draws();
    a.pickPositions(500, a.positionCount, 40);
    EXPECT_EQ(headless().random().draws(), before) << "every column is forced";
    for (int32_t i = 0; i < 11; ++i) {
        EXPECT_EQ(a.positions[static_cast<size_t>(i)], (Point{96 + 64 * i, 500})) << i;
    }
}

// One run of the column walk: how many points are wanted, the chance in percent, the draws fed in
// and the columns expected.
struct PickCase {
    const char* name;
    int32_t count;
    int32_t chance;
    std::vector<int32_t> percents;  // the chance draws, in column order
    std::vector<int32_t> columns;   // the x of the points taken
};

class ArfildPickTest : public HeadlessTest, public ::testing::WithParamInterface<PickCase> {};

// Walks the columns from x 96 upward. A column is taken when its draw is below the chance, and
// without a draw once the columns left equal the points still wanted. In SkipsAFailure 25 is not
// below 25, so 96 is passed; 0 takes 160, 99 passes 224, and 3 and 10 take 288 and 352.
TEST_P(ArfildPickTest, ColumnsAreTakenByChanceUntilTheRestAreForced)
{
    const PickCase& c = GetParam();
    Arfild a(LEVEL_NORMAL);
    for (const int32_t percent : c.percents) {
        headless().random().push(percentDraw(percent));
    }
    const int before = headless().random().draws();
    a.pickPositions(300, c.count, c.chance);
    // The counts must match exactly: a draw spent on a forced column would also shift every
    // scripted draw after it.
    EXPECT_EQ(headless().random().draws() - before, static_cast<int>(c.percents.size()))
        << "no draw for a forced column";
    for (size_t i = 0; i < c.columns.size(); ++i) {
        EXPECT_EQ(a.positions[i], (Point{c.columns[i], 300})) << i;
    }
    for (size_t i = c.columns.size(); i < a.positions.size(); ++i) {
        EXPECT_EQ(a.positions[i], Point{}) << "entries past the count stay zero: " << i;
    }
}

// In ChanceThenForced seven failures pass 96 to 480, 39 takes 544 and 99 passes 608; two columns
// then remain for two points, so 672 and 736 need no draw.
INSTANTIATE_TEST_SUITE_P(Picks, ArfildPickTest,
                         ::testing::Values(
                             // Three lucky draws in a row fill the sweep at once.
                             PickCase{"FirstThree", 3, 25, {0, 10, 24}, {96, 160, 224}},
                             // 25 fails a chance of 25; the walk stops once the count is taken.
                             PickCase{"SkipsAFailure", 3, 25, {25, 0, 99, 3, 10}, {160, 288, 352}},
                             // Eight failures leave three columns for three points: all forced.
                             PickCase{"ForcedAtTheEnd", 3, 25, {99, 99, 99, 99, 99, 99, 99, 99}, {608, 672, 736}},
                             // One taken by chance, then the last two forced.
                             PickCase{
                                 "ChanceThenForced", 3, 40, {99, 99, 99, 99, 99, 99, 99, 39, 99}, {544, 672, 736}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessTest, ArfildWaitsSixtyUpdatesThenRisesUnderSuperArmour)
{
    ArfildArena arena;
    Arfild& a = arena.arfild;
    for (int32_t update = 1; update <= 60; ++update) {
        a.think(0, 0);
        ASSERT_EQ(a.bossState, Arfild::STATE_IDLE) << update;
    }
    // The sixty-first call is the one that ends the wait.
    a.think(0, 0);
    EXPECT_EQ(a.bossState, Arfild::STATE_RISING);
    EXPECT_EQ(a.mode, enemy::MODE_APPROACH);
    EXPECT_EQ(a.motionFlags, MS_SUPER_ARMOR | MS_STAND);
    EXPECT_TRUE(a.gravitySuspended);
    // The animation in use is a plain pointer to one of the records the boss owns, so identity
    // shows which one is playing.
    EXPECT_EQ(a.animation, a.magicAnimation.get());
}

TEST_F(HeadlessTest, ArfildRisesAPixelAnUpdateShootingAPairAtEveryFifteenDownToThreeHundred)
{
    ArfildArena arena;
    Arfild& a = arena.arfild;
    // Ends the wait by hand, which puts him in the rising state without sixty calls of think.
    a.onWaitEnd(0, 0);
    // One above a multiple of 15, so the very first step lands on 345 and shoots.
    a.y = 346;
    std::vector<int32_t> shotAt;
    while (a.bossState == Arfild::STATE_RISING) {
        const size_t before = arena.world.enemyAttacks.size();
        arena.step();
        const size_t made = arena.world.enemyAttacks.size() - before;
        if (made > 0) {
            ASSERT_EQ(made, 2U) << "a pair at y " << a.y;
            shotAt.push_back(a.y);
        }
    }
    // Height 300 both shoots and ends the rise: the last pair comes on the update that switches to
    // vanishing.
    EXPECT_EQ(shotAt, (std::vector<int32_t>{345, 330, 315, 300}));
    EXPECT_EQ(a.y, 300);
    EXPECT_EQ(a.bossState, Arfild::STATE_VANISHING);
    const auto fires = arena.attacksOf<HellFire>();
    ASSERT_EQ(fires.size(), 8U);
    EXPECT_EQ(fires[0]->angleDeg, 0) << "the right one first";
    EXPECT_EQ(fires[1]->angleDeg, 180);
    EXPECT_EQ(fires[0]->power, a.hellFirePower);
    EXPECT_EQ(fires[0]->stunFrames, 5);
}

TEST_F(HeadlessTest, ArfildVanishesThirtyAlphaAnUpdateThenStartsASweep)
{
    ArfildArena arena;
    Arfild& a = arena.arfild;
    a.onWaitEnd(0, 0);
    // One step brings him to 300 and so into the vanishing state.
    a.y = 301;
    a.facingRight = false;
    arena.step();
    ASSERT_EQ(a.bossState, Arfild::STATE_VANISHING);
    a.x = 500;
    // Eight updates take alpha from 255 down to 15; the ninth would pass below zero, and that is
    // the one that starts the sweep.
    for (int32_t update = 1; update <= 8; ++update) {
        arena.step();
        ASSERT_EQ(a.animation->getAlpha(), 255 - 30 * update);
        ASSERT_EQ(a.x, 500 - 2 * update) << "drifts the way he faces";
    }
    // Draws are used in this order: the side, flames or not, lightning or wind, then one chance
    // for each column until enough are taken.
    headless().random().push(rollDraw(51));  // mirrored
    headless().random().push(rollDraw(31));  // not the flames
    headless().random().push(rollDraw(30));  // the lightning bar
    // A draw of 0 passes any chance above zero, so the first three columns are taken, as many as a
    // lightning sweep has points.
    for (int32_t i = 0; i < 3; ++i) {
        headless().random().push(percentDraw(0));
    }
    arena.step();
    EXPECT_EQ(a.bossState, Arfild::STATE_TELEPORT);
    EXPECT_EQ(a.attackPattern, Arfild::PATTERN_BLITZ);
    EXPECT_FALSE(a.sweepRight);
    EXPECT_EQ(a.positions[0], (Point{96, 500}));
    EXPECT_EQ(a.positions[1], (Point{160, 300})) << "the middle point is the high one";
    EXPECT_EQ(a.positions[2], (Point{224, 500}));
    // The stored points stay unmirrored, with 96 first; only his own position is mirrored, as 832
    // - x, which gives 736 here.
    EXPECT_EQ(a.x, 832 - 96) << "the mirrored sweep";
    EXPECT_EQ(a.y, 500);
    EXPECT_FALSE(a.facingRight);
}

// One scripted sweep: the draws for side and pattern, and what must follow from them.
struct SweepCase {
    const char* name;
    int32_t sideDraw;
    std::vector<int32_t> patternDraws;
    int32_t pattern;
    int32_t points;
    int32_t firstY;
    int32_t chanceDraws;  // the columns before the forced ones
};

class ArfildSweepTest : public HeadlessTest, public ::testing::WithParamInterface<SweepCase> {};

// The whole sweep: each point fades in by 10, casts once at 255, fades out
// by 30, and after the last he lands on the far side of the room.
TEST_P(ArfildSweepTest, EveryPointCastsOnceThenHeReturns)
{
    const SweepCase& c = GetParam();
    ArfildArena arena(LEVEL_EASY);  // positionCount 6
    Arfild& a = arena.arfild;
    a.onWaitEnd(0, 0);
    // With alpha at 30 a single step fades him out fully and starts the sweep.
    a.bossState = Arfild::STATE_VANISHING;
    a.animation->setAlpha(30);
    headless().random().push(rollDraw(c.sideDraw));
    for (const int32_t draw : c.patternDraws) {
        headless().random().push(rollDraw(draw));
    }
    // Eleven columns less the points wanted gives the failures needed: 5 for six points, 8 for the
    // three of the lightning.
    for (int32_t i = 0; i < c.chanceDraws; ++i) {
        headless().random().push(percentDraw(99));  // every chance fails: the last columns are forced
    }
    arena.step();
    ASSERT_EQ(a.bossState, Arfild::STATE_TELEPORT);
    ASSERT_EQ(a.attackPattern, c.pattern);
    EXPECT_EQ(a.pointsOfSweep(), c.points);
    EXPECT_EQ(a.y, c.firstY);
    const bool right = a.sweepRight;
    std::vector<int32_t> castAtX;
    // The cap keeps a sweep that never ends from hanging the run; the state check after the loop
    // then fails instead.
    int32_t guard = 0;
    while (a.bossState == Arfild::STATE_TELEPORT && ++guard < 2000) {
        const size_t before = arena.world.enemyAttacks.size();
        const int32_t alphaBefore = a.animation->getAlpha();
        arena.step();
        // Nothing removes attacks in this loop, so a changed size means a cast. A cast with
        // several attacks still counts once.
        if (arena.world.enemyAttacks.size() != before) {
            ASSERT_EQ(alphaBefore + 10 >= 255, true) << "cast only at full alpha";
            castAtX.push_back(a.x);
        }
    }
    ASSERT_EQ(a.bossState, Arfild::STATE_RETURNING);
    ASSERT_EQ(castAtX.size(), static_cast<size_t>(c.points));
    // With every chance failed the forced points always run to the last column, 96 + 64 * 10 =
    // 736; mirrored that is 96.
    const int32_t lastColumn = 736;
    EXPECT_EQ(castAtX.back(), right ? lastColumn : 832 - lastColumn);
    EXPECT_EQ(a.x, right ? 672 : 160);
    EXPECT_EQ(a.y, 512);
    EXPECT_EQ(a.facingRight, !right);
    EXPECT_FALSE(a.gravitySuspended);
    EXPECT_EQ(a.magicAnimation->getAlpha(), 255);
    EXPECT_EQ(a.animation, a.standAnimation.get());
    // The return takes one update of its own, then the wait starts again from a counter of zero.
    arena.step();
    EXPECT_EQ(a.bossState, Arfild::STATE_IDLE);
    EXPECT_EQ(a.mode, enemy::MODE_WAIT);
    EXPECT_EQ(a.waitCounter, 0);
    EXPECT_EQ(a.attackPattern, Arfild::PATTERN_NONE);
}

// A side roll up to 50 sweeps to the right, and 51 or more mirrors it. A pattern roll up to 30
// gives the flames and ends the choice; otherwise a second roll up to 30 gives the lightning, and
// anything above it the wind. So 31, 30 is lightning and 31, 31 is wind.
INSTANTIATE_TEST_SUITE_P(Sweeps, ArfildSweepTest,
                         ::testing::Values(SweepCase{"WindLeftToRight", 50, {31, 31}, Arfild::PATTERN_WIND, 6, 500, 5},
                                           SweepCase{"WindMirrored", 51, {100, 100}, Arfild::PATTERN_WIND, 6, 500, 5},
                                           SweepCase{"BlitzRight", 1, {31, 30}, Arfild::PATTERN_BLITZ, 3, 500, 8},
                                           SweepCase{"FlamesMirrored", 100, {30}, Arfild::PATTERN_FLAMES, 6, 300, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessTest, ArfildsSpellsAreMadeAsTheirTablesSay)
{
    ArfildArena arena;
    Arfild& a = arena.arfild;
    a.x = 400;
    a.y = 500;
    a.facingRight = true;
    // State, pattern and alpha are set by hand: from 250 the next fade-in step of 10 reaches full
    // alpha, so one step casts.
    a.bossState = Arfild::STATE_TELEPORT;
    a.animation->setAlpha(250);

    a.attackPattern = Arfild::PATTERN_WIND;
    arena.step();
    auto winds = arena.attacksOf<AnimationAttack>();
    ASSERT_EQ(winds.size(), 1U);
    EXPECT_EQ(winds[0]->baseX, 400);
    EXPECT_EQ(winds[0]->baseY, 520);
    EXPECT_EQ(winds[0]->hitInterval, a.windHitInterval);
    EXPECT_EQ(winds[0]->appearDelay, 5);
    EXPECT_EQ(winds[0]->stunFrames, 20);

    a.attackPattern = Arfild::PATTERN_BLITZ;
    // Even and odd points differ in height, and the index alone decides which way the bar moves. A
    // cast leaves him fading out, so the flag and alpha are set back before each step.
    for (const int32_t index : {0, 1}) {
        a.positionIndex = index;
        a.fadingOut = false;
        a.animation->setAlpha(250);
        arena.step();
    }
    auto bars = arena.attacksOf<NahertBlitz>();
    ASSERT_EQ(bars.size(), 2U);
    EXPECT_EQ(bars[0]->speed, -a.blitzSpeed) << "a low point's bar moves up";
    EXPECT_EQ(bars[1]->speed, a.blitzSpeed) << "the high point's moves down";
    EXPECT_EQ(bars[0]->y, 530);
    EXPECT_FALSE(bars[0]->vertical);
    EXPECT_EQ(bars[0]->moveFrames, a.blitzFrames);

    // The pointers in winds and bars are not to be used from here on.
    arena.world.enemyAttacks.clear();
    a.attackPattern = Arfild::PATTERN_FLAMES;
    // A roll of 50 gives the fan and 51 the column, so the two values sit on either side of the
    // limit.
    for (const int32_t draw : {50, 51}) {
        headless().random().push(rollDraw(draw));
        a.fadingOut = false;
        a.animation->setAlpha(250);
        arena.step();
    }
    const auto flames = arena.attacksOf<HellFlame>();
    ASSERT_EQ(flames.size(), 30U) << "a fan of twenty, then a column of ten";
    // Flames 18 and 19 are the fan's tenth and last pair, 270 to either side and 270 below him.
    // Flame 29 ends the column, straight below him at the same depth.
    EXPECT_EQ(flames[18]->x, 400 - 270);
    EXPECT_EQ(flames[19]->x, 400 + 270);
    EXPECT_EQ(flames[19]->y, 500 + 270);
    EXPECT_EQ(flames[19]->delayFrames, 90);
    EXPECT_EQ(flames[29]->x, 400);
    EXPECT_EQ(flames[29]->y, 770);
    EXPECT_EQ(flames[0]->power, a.flamePower);
}

TEST_F(HeadlessTest, ArfildsKillingBlowClearsTheSpellsHeCastAndEndsHisCycle)
{
    ArfildArena arena;
    Arfild& a = arena.arfild;
    a.onWaitEnd(0, 0);
    // The next step reaches 315, a shooting height, so there are spells in the list for the
    // killing blow to clear.
    a.y = 316;
    arena.step();
    ASSERT_FALSE(arena.world.enemyAttacks.empty());
    a.fightFrame();
    // At the normal level he has 1700 hit points, so this blow hurts without killing and leaves
    // the cycle as it was.
    a.damage(100, 0, 5, -5, 10);
    EXPECT_TRUE(a.has(MS_SUPER_ARMOR));
    EXPECT_FALSE(a.has(MS_DAMAGE)) << "he never flinches";
    EXPECT_EQ(a.bossState, Arfild::STATE_RISING);
    // The next blow equals what is left, so reaching exactly zero must count as death.
    a.hp = 10;
    a.damage(10, 0, 5, -5, 10);
    EXPECT_TRUE(a.isDead());
    EXPECT_EQ(a.bossState, Arfild::STATE_IDLE);
    EXPECT_EQ(a.mode, enemy::MODE_APPROACH);
    EXPECT_TRUE(arena.world.enemyAttacks.empty());
    EXPECT_EQ(arena.world.slowDivisor, Boss::SLOW_DIVISOR);
}

}  // namespace
}  // namespace morva::test
