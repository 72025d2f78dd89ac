/*
 * Pins down the boss's fight behaviour by driving her one update at a time in a fake world and
 * checking exact positions, states, attack counts and pictures. Most tests build an arena, which
 * loads and starts her, then put her into one state by writing her public fields and step her
 * until something should change. The random source is shared through the headless fixture, so
 * tests that depend on a roll push their draws just before the step that uses them. Together the
 * tests follow her cycle: rest, rise, patrol, turn, dive and back to rest, with the centre dive
 * and throwing rise as the branch for low hp, then damage and death.
 */
#include "action/obj/MotionState.h"
#include "classlib/excp/Exception.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "enemies/attacks/ReboundBall.h"
#include "enemies/attacks/ShotFlare.h"
#include "enemies/bosses/MorvaNoShoujo.h"
#include "tests/action/FakeWorld.h"
#include "tests/bosses/BossDrawsForTests.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using attack::rns::ReboundBall;
using attack::rns::ShotFlare;
using Girl = MorvaNoShoujo;

// A fight already under way: she stands in the rest state, to the right in the room, with pictures
// loaded and level values set. She holds a pointer to the world inside the same object, so a
// copied arena would have a girl pointing at the first arena's world.
struct MorvaArena {
    // Normal level is the default, so tests that give no level run with 1000 hp, flare speed 7 and
    // ball speed 7.
    explicit MorvaArena(int32_t level = LEVEL_NORMAL) : girl(level)
    {
        world.mapWidth = 896;
        world.mapHeight = 608;
        // The owner is set before loadAll() because her pictures are loaded through the world she
        // belongs to.
        girl.owner = &world;
        girl.loadAll();
        girl.setupByLevel();
        girl.x = 672;
        girl.y = Girl::FLOOR_Y;
        // Reset and start come last, once level values and position are in place, so the first
        // step() is the first update of her rest.
        girl.onReset();
        girl.startFight();
    }

    // The pointers are borrowed from the world's attack list and stay good only while the attacks
    // are in it; a killing blow empties that list.
    template <typename T>
    std::vector<T*> attacksOf() { return world.enemyAttacksOf<T>(); }

    // Puts her at the start of a state without playing the states before it. Counter and busy flag
    // are cleared so that update numbers count from 1, and both directions are set alike. Hp,
    // animation, diveSpeedX and the last ball picture keep their values, so a test that needs them
    // must set them itself.
    void place(int32_t state, int32_t atX, int32_t atY, bool movingRight)
    {
        girl.bossState = state;
        girl.stepCounter = 0;
        girl.busy = false;
        girl.x = atX;
        girl.y = atY;
        girl.movingRight = movingRight;
        girl.facingRight = movingRight;
    }
    // 45 percent of full hp is enough to switch on her low-hp behaviour: 450 of 1000 at normal
    // level. It reads maxHp, so setupByLevel() must have run before.
    void makeLow() { girl.hp = static_cast<int32_t>(girl.maxHp * 0.45); }
    // Runs only her own approach logic with the heroine's position as target. The arena does not
    // advance the attacks, so a flare made at update 35 can still be checked at its starting point
    // 100 updates later.
    void step(int32_t targetX = 300, int32_t targetY = 500) { girl.approach(targetX, targetY); }
    // Updates until the state changes (that update included); the updates
    // on which a new attack of type T appeared, counted from 1.
    template <typename T>
    std::vector<int32_t> runState(int32_t targetX = 300, int32_t targetY = 500, int32_t limit = 400)
    {
        std::vector<int32_t> shots;
        // The starting state is remembered so that leaving it for whichever state ends the run;
        // the caller then checks which one came. The limit keeps a state that does not end from
        // looping forever.
        const int32_t state = girl.bossState;
        for (int32_t update = 1; update <= limit && girl.bossState == state; ++update) {
            const size_t before = attacksOf<T>().size();
            step(targetX, targetY);
            ++updates;
            // Only growth of the list is noted, so an update that throws two balls gives one
            // entry. Tests that care about the number of balls read attacksOf() as well.
            if (attacksOf<T>().size() > before) {
                shots.push_back(update);
            }
        }
        return shots;
    }

    // Declared before the girl so that it is destroyed after her and her owner pointer stays valid
    // for her whole life.
    FakeWorld world;
    Girl girl;
    // Adds up over every runState() call and is not cleared by place(), so it equals the length of
    // a single run only after the first one.
    int32_t updates = 0;
};

// One row of her level table. The rows are filled by position, so the order of the fields must
// match the values listed below.
struct LevelCase {
    int32_t level;
    int32_t hp;
    double flareSpeed;
    int32_t ballSpeed;
    int32_t flarePower;
    int32_t ballPower;
};

class MorvaLevelTest : public HeadlessTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MorvaLevelTest, EachLevelSetsItsRow)
{
    const LevelCase& c = GetParam();
    // No arena is needed: setupByLevel() works without a world or loaded pictures, which keeps
    // this test to the numbers alone.
    Girl girl(c.level);
    girl.setupByLevel();
    EXPECT_EQ(girl.hp, c.hp);
    EXPECT_EQ(girl.maxHp, c.hp);
    EXPECT_EQ(girl.defence, 0);
    EXPECT_DOUBLE_EQ(girl.flareSpeed, c.flareSpeed);
    EXPECT_EQ(girl.ballSpeed, c.ballSpeed);
    EXPECT_EQ(girl.flarePower, c.flarePower);
    EXPECT_EQ(girl.ballPower, c.ballPower);
}

// The powers fall again above normal (the flare) and hard (the ball).
INSTANTIATE_TEST_SUITE_P(Levels, MorvaLevelTest,
                         ::testing::Values(LevelCase{LEVEL_ONE_HIT, 500, 6.0, 5, 1, 1},
                                           LevelCase{LEVEL_EASY, 750, 6.5, 6, 7, 3},
                                           LevelCase{LEVEL_NORMAL, 1000, 7.0, 7, 15, 6},
                                           LevelCase{LEVEL_HARD, 2000, 7.5, 8, 3, 8},
                                           LevelCase{LEVEL_NIGHTMARE, 4000, 8.0, 8, 3, 2}),
                         RowName());

// An unknown level is neither an error nor replaced by a default row: hp and ball speed stay 0,
// while what the constructor sets, such as floating, still holds.
TEST_F(HeadlessTest, MorvaALevelOutsideTheFiveKeepsTheConstructorsValues)
{
    Girl girl(0x20009);
    girl.setupByLevel();
    EXPECT_EQ(girl.hp, 0);
    EXPECT_EQ(girl.ballSpeed, 0);
    EXPECT_TRUE(girl.gravitySuspended) << "she floats";
    EXPECT_EQ(girl.lastBallImage, Girl::NO_BALL);
}

// --- the cycle ----------------------------------------------------------------------

TEST_F(HeadlessTest, MorvaRestsSeventyFiveUpdatesStandingThenRises)
{
    MorvaArena arena;
    Girl& g = arena.girl;
    EXPECT_EQ(g.mode, enemy::MODE_APPROACH);
    EXPECT_EQ(g.animation, g.standAnimation.get());
    EXPECT_EQ(g.period, Girl::ANIMATION_PERIOD);
    // Stops one update short of REST_FRAMES, so the single step after the loop must be the exact
    // update on which she leaves the rest.
    for (int32_t update = 1; update < Girl::REST_FRAMES; ++update) {
        arena.step();
        ASSERT_EQ(g.bossState, Girl::STATE_REST) << update;
    }
    arena.step();
    EXPECT_EQ(g.bossState, Girl::STATE_RISE_SHOOTING);
    EXPECT_EQ(g.stepCounter, 0);
    EXPECT_EQ(g.y, Girl::FLOOR_Y) << "still while resting";
}

// Each shot falls 15 updates into a pause: 20 rising + 15 = 35, then 40 more for each further
// round, giving 75 and 115. Three rounds take 120 updates and the last 17 make 137. At 5 pixels an
// update those 17 would carry her past the top, so she is held at TOP_Y.
TEST_F(HeadlessTest, MorvaRisesAHundredPixelsAtATimeShootingOnceAfterEachFirstAtThirtyFive)
{
    MorvaArena arena;
    Girl& g = arena.girl;
    g.bossState = Girl::STATE_RISE_SHOOTING;
    const auto flares = arena.runState<ShotFlare>(300, 500);
    // Three stretches of 20 updates with their pauses of 20, then 17 more
    // updates from y 212 to the top.
    EXPECT_EQ(flares, (std::vector<int32_t>{35, 75, 115}));
    EXPECT_EQ(arena.updates, 137);
    EXPECT_EQ(g.bossState, Girl::STATE_PATROL);
    EXPECT_EQ(g.y, Girl::TOP_Y);
    EXPECT_FALSE(g.busy);
    EXPECT_EQ(g.diveSpeedX, 0);

    const ShotFlare* first = arena.attacksOf<ShotFlare>().front();
    EXPECT_EQ(first->x, 672 - 16) << "from her hand on the side she faces";
    EXPECT_EQ(first->y, 412 + 21);
    EXPECT_NEAR(std::hypot(first->speedX, first->speedY), g.flareSpeed, 1e-9);
    // The aim is taken from the hand and not from her own position: from (656, 433) to the target
    // (300, 500) the direction is (-356, 67). The line above checks that the length of that vector
    // is scaled to the level's flare speed.
    EXPECT_NEAR(std::atan2(first->speedY, first->speedX), std::atan2(500.0 - 433.0, 300.0 - 656.0), 1e-9);
    EXPECT_EQ(first->power, g.flarePower);
    EXPECT_EQ(first->knockbackX, 0);
    EXPECT_EQ(first->knockbackY, -1);
    EXPECT_EQ(first->stunFrames, 1);
    EXPECT_EQ(first->owner, &arena.world);
}

// The first 20 updates bring her 100 pixels up and into the pause; the next 20 are the pause
// itself. The checks after each half catch a pause that starts late or does not give the standing
// picture back.
TEST_F(HeadlessTest, MorvaPausesInHerRiseInTheAttackPoseAndStandsAgainAfter)
{
    MorvaArena arena;
    Girl& g = arena.girl;
    g.bossState = Girl::STATE_RISE_SHOOTING;
    for (int32_t update = 0; update < 20; ++update) {
        arena.step();
    }
    EXPECT_TRUE(g.busy);
    EXPECT_EQ(g.animation, g.attackAnimation.get());
    EXPECT_EQ(g.y, Girl::FLOOR_Y - 100);
    for (int32_t update = 0; update < 20; ++update) {
        arena.step();
    }
    EXPECT_FALSE(g.busy);
    EXPECT_EQ(g.animation, g.standAnimation.get());
    EXPECT_EQ(g.y, Girl::FLOOR_Y - 100) << "still while she shoots";
}

TEST_F(HeadlessTest, MorvaPatrolsStoppingEveryTwentyUpdatesToThrowOneBallThatWay)
{
    MorvaArena arena;
    Girl& g = arena.girl;
    arena.place(Girl::STATE_PATROL, 600, Girl::TOP_Y, true);
    for (int32_t update = 1; update <= 20; ++update) {
        arena.step();
    }
    // 20 updates at 5 pixels take her from 600 to 700, and the stop begins on the 20th.
    EXPECT_EQ(g.x, 700);
    EXPECT_TRUE(g.busy);
    for (int32_t update = 1; update <= 14; ++update) {
        arena.step();
    }
    // Nothing may be thrown in the first 14 updates of the stop; the ball belongs to the 15th.
    EXPECT_TRUE(arena.attacksOf<ReboundBall>().empty());
    arena.step();
    const auto balls = arena.attacksOf<ReboundBall>();
    ASSERT_EQ(balls.size(), 1U);
    const ReboundBall* ball = balls.front();
    EXPECT_TRUE(ball->facingRight);
    EXPECT_EQ(ball->speedX, g.ballSpeed);
    EXPECT_EQ(ball->x, 700 + 16);
    EXPECT_EQ(ball->y, Girl::TOP_Y + 21);
    EXPECT_EQ(ball->power, g.ballPower);
    EXPECT_EQ(ball->knockbackX, 5);
    EXPECT_EQ(ball->knockbackY, -1);
    EXPECT_EQ(ball->stunFrames, 10);
    EXPECT_EQ(ball->motionFlags, MS_INVINCIBLE);
    // The rest of the stop is run to show that the throw happens once per stop and that she goes
    // back to her standing picture.
    for (int32_t update = 16; update <= 30; ++update) {
        arena.step();
    }
    EXPECT_FALSE(g.busy);
    EXPECT_EQ(arena.attacksOf<ReboundBall>().size(), 1U);
    EXPECT_EQ(g.animation, g.standAnimation.get());
}

TEST_F(HeadlessTest, MorvaWhenLowThrowsTwoBallsOneEachWayWithDifferentPictures)
{
    MorvaArena arena;
    Girl& g = arena.girl;
    arena.makeLow();
    arena.place(Girl::STATE_PATROL, 400, Girl::TOP_Y, false);
    // Busy with the counter one below THROW_AT is the moment just before the throw, so one step is
    // enough to see it.
    g.busy = true;
    g.stepCounter = Girl::THROW_AT - 1;
    arena.step();
    const auto balls = arena.attacksOf<ReboundBall>();
    ASSERT_EQ(balls.size(), 2U);
    EXPECT_FALSE(balls[0]->facingRight) << "first the way she goes";
    EXPECT_EQ(balls[0]->speedX, -g.ballSpeed);
    EXPECT_EQ(balls[0]->x, 400 - 16);
    EXPECT_TRUE(balls[1]->facingRight);
    // No draw is scripted here, so the pictures have to differ through the rule against repeating
    // a picture, not through chosen rolls.
    EXPECT_NE(balls[0]->currentPicture(), balls[1]->currentPicture());
}

// One arrival at a side: her hp and direction, the rolls fed to her, and the state and sideways
// dive speed that must follow.
struct TurnCase {
    const char* name;
    bool low;
    bool movingRight;
    // Its length is checked too: a healthy girl uses one draw at a turn and a low one two.
    std::vector<int32_t> rolls;
    int32_t state;
    int32_t diveSpeedX;
};

class MorvaTurnTest : public HeadlessTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(MorvaTurnTest, AtASideSheTurnsAndDivesAsHerDrawsSay)
{
    const TurnCase& c = GetParam();
    MorvaArena arena;
    Girl& g = arena.girl;
    if (c.low) {
        arena.makeLow();
    }
    // One step of 5 from here is just past the side: 716 becomes 721, beyond 720, and 137 becomes
    // 132, beyond 133.
    arena.place(Girl::STATE_PATROL, c.movingRight ? 716 : 137, Girl::TOP_Y, c.movingRight);
    for (const int32_t roll : c.rolls) {
        headless().random().push(rollDraw(roll));
    }
    // Counted as a difference because the random source may have been used before this step. A
    // draw too many or too few would shift every later roll.
    const int32_t drawsBefore = headless().random().draws();
    arena.step();
    EXPECT_EQ(headless().random().draws() - drawsBefore, static_cast<int32_t>(c.rolls.size()));
    EXPECT_EQ(g.bossState, c.state);
    EXPECT_EQ(g.diveSpeedX, c.diveSpeedX);
    EXPECT_EQ(g.movingRight, !c.movingRight) << "turned over";
    EXPECT_EQ(g.facingRight, g.movingRight);
    EXPECT_EQ(g.animation, g.attackAnimation.get());
    EXPECT_EQ(g.stepCounter, 0);
}

// 50 and 51 stand on the two sides of an even split. For a healthy girl at the right, 50 gives a
// dive drifting back at -8 and 51 one straight down. When she is low, 50 then 51 sends her to the
// centre, while 51 then 50 gives the ordinary dive at -8.
INSTANTIATE_TEST_SUITE_P(
    Sides, MorvaTurnTest,
    ::testing::Values(TurnCase{"RightSideDriftingBack", false, true, {50}, Girl::STATE_DIVE, -8},
                      TurnCase{"RightSideStraightDown", false, true, {51}, Girl::STATE_DIVE, 0},
                      TurnCase{"LeftSideDriftingBack", false, false, {1}, Girl::STATE_DIVE, 8},
                      TurnCase{"LowToTheCentre", true, true, {50, 51}, Girl::STATE_DIVE_TO_CENTRE, 0},
                      TurnCase{"LowAcross", true, true, {51, 50}, Girl::STATE_DIVE, -8},
                      TurnCase{"LowToTheCentreFromTheLeft", true, false, {1, 100}, Girl::STATE_DIVE_TO_CENTRE, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The limits themselves still belong to the patrol: 715 + 5 = 720 and 138 - 5 = 133 leave her
// state unchanged, whereas one pixel further turns her.
TEST_F(HeadlessTest, MorvaTurnsOnlyPastTheSides)
{
    MorvaArena arena;
    Girl& g = arena.girl;
    arena.place(Girl::STATE_PATROL, 715, Girl::TOP_Y, true);
    arena.step();
    EXPECT_EQ(g.x, 720);
    EXPECT_EQ(g.bossState, Girl::STATE_PATROL) << "720 is not past the side";
    arena.place(Girl::STATE_PATROL, 138, Girl::TOP_Y, false);
    arena.step();
    EXPECT_EQ(g.x, 133);
    EXPECT_EQ(g.bossState, Girl::STATE_PATROL);
}

// A dive from one side with a given sideways speed, and where and which way she must end. The
// starts 725 and 128 are one patrol step beyond 720 and 133.
struct DiveCase {
    const char* name;
    int32_t fromX;
    int32_t diveSpeedX;
    int32_t landX;
    bool landsMovingRight;
};

class MorvaDiveTest : public HeadlessTest, public ::testing::WithParamInterface<DiveCase> {};

TEST_P(MorvaDiveTest, SheDivesShootingEveryTwentyUpdatesAndRestsFacingTheMiddle)
{
    const DiveCase& c = GetParam();
    MorvaArena arena;
    Girl& g = arena.girl;
    arena.place(Girl::STATE_DIVE, c.fromX, Girl::TOP_Y, false);
    // place() leaves the sideways speed alone, so it is set after it.
    g.diveSpeedX = c.diveSpeedX;
    const auto flares = arena.runState<ShotFlare>();
    // 382 pixels at 5 a step.
    EXPECT_EQ(arena.updates, 77);
    EXPECT_EQ(flares, (std::vector<int32_t>{20, 40, 60}));
    EXPECT_EQ(g.bossState, Girl::STATE_REST);
    // 77 steps of 5 would be 385 pixels for a drop of 382, so the last step is cut to the floor.
    EXPECT_EQ(g.y, Girl::FLOOR_Y);
    EXPECT_EQ(g.x, c.landX);
    EXPECT_EQ(g.movingRight, c.landsMovingRight);
    EXPECT_EQ(g.facingRight, c.landsMovingRight);
    EXPECT_EQ(g.stepCounter, 0);
}

// The drift acts on all 77 updates, the landing one included: 8 * 77 = 616, so she goes from 725
// to 109 or from 128 to 744. Each landing place is well to one side of the middle, which decides
// the way she faces.
INSTANTIATE_TEST_SUITE_P(Dives, MorvaDiveTest,
                         ::testing::Values(DiveCase{"StraightDownOnTheRight", 725, 0, 725, false},
                                           DiveCase{"AcrossFromTheRight", 725, -8, 725 - 8 * 77, true},
                                           DiveCase{"StraightDownOnTheLeft", 128, 0, 128, true},
                                           DiveCase{"AcrossFromTheLeft", 128, 8, 128 + 8 * 77, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessTest, MorvaDivingToTheCentreIsHeldAtItAndLandsToRiseThrowing)
{
    MorvaArena arena;
    Girl& g = arena.girl;
    arena.makeLow();
    arena.place(Girl::STATE_DIVE_TO_CENTRE, 128, Girl::TOP_Y, true);
    const auto flares = arena.runState<ShotFlare>(500, 500);
    EXPECT_EQ(arena.updates, 77);
    EXPECT_EQ(flares, (std::vector<int32_t>{20, 40, 60}));
    // She reaches the middle before the floor; from then on her x is held while the fall and the
    // shots go on to the usual 77 updates.
    EXPECT_EQ(g.x, Girl::ROOM_MIDDLE);
    EXPECT_EQ(g.bossState, Girl::STATE_RISE_THROWING);
    EXPECT_TRUE(g.movingRight) << "toward the heroine at 500";
    EXPECT_TRUE(g.facingRight);
    EXPECT_EQ(g.animation, g.attackAnimation.get());

    // From the right she passes the middle at her 17th step (450 - 68 = 382).
    arena.place(Girl::STATE_DIVE_TO_CENTRE, 450, Girl::TOP_Y, false);
    // Stepped by hand instead of with runState(), because her x is checked after each update: one
    // step beyond the middle would be a failure even if she came back later. 79 leaves a little
    // room over the 77 a dive takes.
    for (int32_t update = 1; update <= 79; ++update) {
        arena.step(500, 500);
        ASSERT_GE(g.x, Girl::ROOM_MIDDLE) << update;
        if (g.bossState != Girl::STATE_DIVE_TO_CENTRE) {
            break;
        }
    }
    EXPECT_EQ(g.x, Girl::ROOM_MIDDLE);
    EXPECT_TRUE(g.movingRight);
}

// Which way the balls must go during one rise from the centre, for a healthy girl and for one low
// on hp.
struct ThrowCase {
    const char* name;
    bool low;
    // Each ball's way, in the order thrown.
    std::vector<bool> ways;
};

class MorvaRiseThrowingTest : public HeadlessTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(MorvaRiseThrowingTest, SheRisesTenAStepThrowingEveryTenUpdatesUpToTheTop)
{
    const ThrowCase& c = GetParam();
    MorvaArena arena;
    Girl& g = arena.girl;
    if (c.low) {
        arena.makeLow();
    }
    arena.place(Girl::STATE_RISE_THROWING, Girl::ROOM_MIDDLE, Girl::FLOOR_Y, true);
    // At 10 pixels a step the 382 pixels take 39 updates, the last one cut to the top. The list
    // holds the updates with a throw and is the same for both rows, though the low girl throws six
    // balls and the healthy one three.
    const auto throws = arena.runState<ReboundBall>(200, 500);
    EXPECT_EQ(arena.updates, 39);
    EXPECT_EQ(throws, (std::vector<int32_t>{10, 20, 30}));
    std::vector<bool> ways;
    for (const ReboundBall* ball : arena.attacksOf<ReboundBall>()) {
        ways.push_back(ball->facingRight);
    }
    EXPECT_EQ(ways, c.ways);
    EXPECT_EQ(g.bossState, Girl::STATE_PATROL);
    EXPECT_EQ(g.y, Girl::TOP_Y);
    // The target is on her left, yet she begins the patrol to the right, so reaching the top does
    // not turn her toward the heroine.
    EXPECT_TRUE(g.movingRight) << "the heroine at 200, left of her";
    EXPECT_EQ(g.animation, g.standAnimation.get());
}

// The way changes with each throw. Low, she adds a ball the opposite way each time, so the pairs
// read right-left, left-right, right-left.
INSTANTIATE_TEST_SUITE_P(
    Hp, MorvaRiseThrowingTest,
    ::testing::Values(ThrowCase{"Healthy", false, {true, false, true}},
                      ThrowCase{"Low", true, {true, false, false, true, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the ball pictures ----------------------------------------------------------------------

struct BallCase {
    // Picture numbers run from 1 to 5, with NO_BALL standing for none shown yet; the draw is the
    // raw 32-bit value handed to the random source, not a picture number.
    int32_t last;
    uint32_t draw;
    int32_t picture;
};

class MorvaBallPictureTest : public HeadlessTest, public ::testing::WithParamInterface<BallCase> {};

TEST_P(MorvaBallPictureTest, TheDrawnPictureOrTheNextWhenItWasTheLast)
{
    const BallCase& c = GetParam();
    MorvaArena arena;
    Girl& g = arena.girl;
    g.lastBallImage = c.last;
    headless().random().push(c.draw);
    const Animation* shown = g.getRandomMariImage();
    // Pictures are numbered from 1 but stored from index 0, hence the minus one.
    EXPECT_EQ(shown, g.ballAnimations[static_cast<size_t>(c.picture - 1)].get());
    // The number remembered is the one shown, not the one drawn: after a 3, drawing 3 again stores
    // 4. A drawn number equal to the last moves on by one, and 5 wraps round to 1, without a
    // second draw.
    EXPECT_EQ(g.lastBallImage, c.picture);
}

// randomInt(1, 5) gives 5 only for the largest draw.
INSTANTIATE_TEST_SUITE_P(Draws, MorvaBallPictureTest,
                         ::testing::Values(BallCase{Girl::NO_BALL, randomIntDraw(1, 5, 1), 1},
                                           BallCase{Girl::NO_BALL, 4294967294U, 4},
                                           BallCase{Girl::NO_BALL, 4294967295U, 5},
                                           BallCase{3, randomIntDraw(1, 5, 3), 4},
                                           BallCase{4, randomIntDraw(1, 5, 4), 5},
                                           BallCase{5, 4294967295U, 1},
                                           BallCase{2, 4294967295U, 5},
                                           BallCase{1, randomIntDraw(1, 5, 2), 2}),
                         RowName());

// Checks the rule over a long unscripted run. Since 5 is drawn directly only at the largest raw
// value, it comes up almost solely when a 4 is drawn right after a 4, and so must be rarer than 4.
TEST_F(HeadlessTest, MorvaNeverShowsOneBallPictureTwiceInARowAndReachesFiveMostlyThroughTheNext)
{
    MorvaArena arena;
    Girl& g = arena.girl;
    std::vector<int32_t> shown;
    for (int32_t ball = 0; ball < 400; ++ball) {
        g.getRandomMariImage();
        shown.push_back(g.lastBallImage);
    }
    // Six places so that a picture number can be used as the index directly; place 0 stays unused.
    std::vector<int32_t> counts(6, 0);
    for (size_t i = 0; i < shown.size(); ++i) {
        ASSERT_GE(shown[i], 1);
        ASSERT_LE(shown[i], 5);
        counts[static_cast<size_t>(shown[i])] += 1;
        if (i > 0) {
            ASSERT_NE(shown[i], shown[i - 1]) << i;
        }
    }
    EXPECT_GT(counts[5], 0);
    EXPECT_LT(counts[5], counts[4]) << "only a repeated 4 leads to 5";
}

TEST_F(HeadlessTest, MorvaAFailedDrawRaisesTheRandomSourcesError)
{
    MorvaArena arena;
    // Queued after the arena is built, so that the failure meets the picture draw and not
    // something in the setup.
    headless().random().pushFailure();
    try {
        arena.girl.getRandomMariImage();
        // Without this the test would pass when nothing is thrown, as the check of the message
        // sits only in the catch block.
        ADD_FAILURE() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(e.getMessage(), kolt::KString(u"乱数生成に失敗しました。"));
    }
}

TEST_F(HeadlessTest, MorvaAnUnexpectedBallNumberShowsItsBoxOncePerVisitAndGivesBallOne)
{
    auto& boxes = headless().boxRecorder();
    // One answer for each box expected in the whole test: 7, then 0, then 7 again after the new
    // visit.
    for (int32_t box = 0; box < 3; ++box) {
        boxes.script(platform::ThreadKind::Main, Girl::BALL_CAPTION, platform::kBoxOk);
    }
    // The guard's memory is not part of the arena, so a fresh visit is started first; otherwise a
    // value reported earlier in the same run could keep its box from showing.
    kolt::util::RepeatedBoxGuard::newVisit();
    MorvaArena arena;
    Girl& g = arena.girl;
    for (int32_t call = 0; call < 3; ++call) {
        EXPECT_EQ(g.ballImage(7), g.ballAnimations.front().get());
        // The fallback is remembered as ball 1, so the next random picture avoids a repeat of the
        // one really shown.
        EXPECT_EQ(g.lastBallImage, 1);
    }
    ASSERT_EQ(boxes.records().size(), 1U);
    EXPECT_EQ(boxes.records()[0].request.caption, u"MorvaNoShoujo::getRandomMariImage()");
    EXPECT_EQ(boxes.records()[0].request.text, u"鞠イメージNoが想定外の値を検出しました。：7");
    g.ballImage(0);
    EXPECT_EQ(boxes.records().size(), 2U) << "another value, another box";
    kolt::util::RepeatedBoxGuard::newVisit();
    g.ballImage(7);
    EXPECT_EQ(boxes.records().size(), 3U) << "again in the next visit";
}

// --- damage and death ----------------------------------------------------------------------

TEST_F(HeadlessTest, MorvaHitsNeitherStopHerNorReleaseSpirits)
{
    MorvaArena arena;
    Girl& g = arena.girl;
    g.bossState = Girl::STATE_RISE_SHOOTING;
    // One full fight frame is run before the hit, and the super armour flag must be set after it.
    g.fightFrame();
    EXPECT_TRUE(g.has(MS_SUPER_ARMOR));
    const int32_t before = g.getHp();
    g.damage(300, 0, 5, -5, 10);
    EXPECT_EQ(g.getHp(), before - 300);
    EXPECT_EQ(g.bossState, Girl::STATE_RISE_SHOOTING);
    EXPECT_TRUE(arena.world.spirits.empty());
    // Taken after the hit, so that the step below shows the rise going on despite the knockback
    // values passed in.
    const int32_t y = g.y;
    arena.step();
    EXPECT_LT(g.y, y);
}

TEST_F(HeadlessTest, MorvaTheKillingBlowEndsHerAtOnceAndClearsBothListsWithoutSlowingTheWorld)
{
    MorvaArena arena;
    Girl& g = arena.girl;
    g.bossState = Girl::STATE_PATROL;
    g.shootFlare(300, 500);
    g.throwBallsToward(true);
    // The kind of attack does not matter here; it only gives the player's list something to lose.
    arena.world.playerAttacks.push_back(std::make_unique<ShotFlare>());
    // One flare and one ball: at full hp throwBallsToward() makes a single ball.
    ASSERT_EQ(arena.world.enemyAttacks.size(), 2U);
    // More damage than she has hp, so the blow also covers the case of going below zero.
    g.damage(g.getHp() + 10, 0, 0, 0, 10);
    EXPECT_EQ(g.bossState, Girl::STATE_DEAD);
    EXPECT_EQ(g.mode, enemy::MODE_APPROACH);
    EXPECT_TRUE(g.has(MS_DEAD));
    EXPECT_TRUE(g.isDead());
    EXPECT_TRUE(arena.world.enemyAttacks.empty());
    EXPECT_TRUE(arena.world.playerAttacks.empty());
    EXPECT_TRUE(arena.world.spirits.empty());
    EXPECT_TRUE(arena.world.specialItems.empty()) << "she drops nothing";
    EXPECT_EQ(arena.world.slowDivisor, 0);
    int32_t flags = 0;
    // False means she does not choose a picture herself once dead and leaves it to the general
    // chooser.
    EXPECT_FALSE(g.selectAnimation(flags)) << "the chooser shows the dead picture";
    arena.step();
    EXPECT_TRUE(arena.world.enemyAttacks.empty()) << "a dead girl does nothing more";
}

TEST_F(HeadlessTest, MorvaAfterTheKillingBlowSheFadesBySevenAnUpdateAndIsGone)
{
    MorvaArena arena;
    Girl& g = arena.girl;
    // Exactly her remaining hp, so reaching 0 already counts as death.
    g.damage(g.getHp(), 0, 0, 0, 10);
    ASSERT_TRUE(g.isDead());
    ASSERT_EQ(g.animation, g.deadAnimation.get());
    std::vector<int32_t> fading;
    bool gone = false;
    for (int32_t update = 0; update < 200 && !gone; ++update) {
        gone = g.updateDeath();
        // Updates at full opacity are skipped, so the list begins with the first faded value
        // however long the picture stands before that.
        if (g.animation->getAlpha() < 255) {
            fading.push_back(g.animation->getAlpha());
        }
    }
    ASSERT_TRUE(gone);
    // Compared as a whole and not with has(), so no other flag may be left beside the dead one.
    EXPECT_EQ(g.motionFlags, MS_DEAD);
    ASSERT_EQ(fading.size(), 37U) << "255 / 7, rounded up";
    // The last entry is left out because it does not follow the formula: 36 steps give 255 - 252 =
    // 3, and the 37th stops at 0 instead of -4.
    for (size_t i = 0; i + 1 < fading.size(); ++i) {
        EXPECT_EQ(fading[i], 255 - 7 * static_cast<int32_t>(i + 1)) << i;
    }
    EXPECT_EQ(fading.back(), 0);
}

}  // namespace
}  // namespace morva::test
