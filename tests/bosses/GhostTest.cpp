/*
 * Drives the two ghost bosses update by update and checks their states, positions and attacks.
 * GhostArena loads a ghost into a FakeWorld and starts its fight; tests then call approach through
 * step, often after writing ghostState and stateCounter directly to begin in the middle of the
 * cycle. New attacks are noticed by comparing the size of the world's attack list before and after
 * a step. One test uses a WorldRig instead, because it needs a world whose update deletes attacks.
 */
#include "action/obj/ObjectIds.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/ObjectSteps.h"
#include "enemies/attacks/AttackCanceller.h"
#include "enemies/attacks/AnimationAttack.h"
#include "enemies/attacks/ChaseObject.h"
#include "enemies/attacks/GhostFlare.h"
#include "enemies/bosses/GhostBlack.h"
#include "enemies/bosses/GhostWhite.h"
#include "records/data/PlayerData.h"
#include "tests/action/FakeWorld.h"
#include "tests/action/WorldDoubles.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using attack::AnimationAttack;
using attack::ChaseObject;
using attack::ghost::GhostFlare;

// Holds a ghost that has been loaded, given its level's numbers and put at rest, ready for its
// first update. Tests that start elsewhere overwrite position and state afterwards.
template <typename Ghost>
struct GhostArena {
    explicit GhostArena(int32_t level = LEVEL_NORMAL) : ghost(level)
    {
        world.mapWidth = 896;
        world.mapHeight = 608;
        // The owner has to be set before loadAll, which loads through the world, and before any
        // attack is made, since attacks go into the world's list.
        ghost.owner = &world;
        ghost.loadAll();
        ghost.setupByLevel();
        ghost.x = 672;
        ghost.y = 512;
        ghost.onReset();
        // Last, because it puts the ghost in its rest state, from which the timing tests count
        // their updates.
        ghost.startFight();
    }

    // Returns raw pointers to attacks the world still owns. The vector is a snapshot: ask again
    // after a step to see new attacks, and drop the pointers once the list is cleared.
    template <typename T>
    std::vector<T*> attacksOf() { return world.enemyAttacksOf<T>(); }

    // Advances the ghost alone. Attacks in the fake world are neither moved nor removed, so they
    // keep their starting values and their number grows with each one fired.
    void step(int32_t targetX = 0, int32_t targetY = 0) { ghost.approach(targetX, targetY); }

    // Declared before the ghost, so it is still alive when the ghost, which points to it, is
    // destroyed.
    FakeWorld world;
    Ghost ghost;
};

// One row serves both ghosts: hp and fallSpeed are shared, the other columns belong to one of
// them. LEVEL_HARD reads as hp 2000, fallSpeed 3.8, black hit period 3, black flare power 23,
// slash power 15, white flare power 20, chase hit period 3 and chase power 3.
struct LevelCase {
    int32_t level;
    int32_t hp;
    double fallSpeed;
    // Not steadily falling with the level: 10, 5, -1, 3 and 2 from one-hit to nightmare.
    int32_t blackHitPeriod;
    int32_t blackFlarePower;
    int32_t slashPower;
    int32_t whiteFlarePower;
    int32_t chaseHitPeriod;
    int32_t chasePower;
};

class GhostLevelTest : public HeadlessTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(GhostLevelTest, EachLevelSetsItsRowForBothGhosts)
{
    const LevelCase& c = GetParam();
    // No world or pictures are needed, as setupByLevel only has numbers to set.
    GhostBlack black(c.level);
    black.setupByLevel();
    EXPECT_EQ(black.hp, c.hp);
    EXPECT_EQ(black.maxHp, c.hp);
    EXPECT_EQ(black.defence, 0);
    EXPECT_DOUBLE_EQ(black.flareFallSpeed, c.fallSpeed);
    EXPECT_TRUE(black.flarePersists);
    EXPECT_EQ(black.flareHitPeriod, c.blackHitPeriod);
    EXPECT_EQ(black.flarePower, c.blackFlarePower);
    EXPECT_EQ(black.slashPower, c.slashPower);

    GhostWhite white(c.level);
    white.setupByLevel();
    EXPECT_EQ(white.hp, c.hp);
    EXPECT_DOUBLE_EQ(white.flareFallSpeed, c.fallSpeed);
    EXPECT_FALSE(white.flarePersists);
    // The same at each level, so the white ghost has no column for it, whereas the black one takes
    // its period from the row.
    EXPECT_EQ(white.flareHitPeriod, -1);
    EXPECT_EQ(white.flarePower, c.whiteFlarePower);
    EXPECT_EQ(white.chaseHitPeriod, c.chaseHitPeriod);
    EXPECT_EQ(white.chasePower, c.chasePower);
}

// The white chase power falls from normal to hard, as tuned.
INSTANTIATE_TEST_SUITE_P(Levels, GhostLevelTest,
                         ::testing::Values(LevelCase{LEVEL_ONE_HIT, 500, 2.5, 10, 1, 1, 1, 10, 1},
                                           LevelCase{LEVEL_EASY, 750, 3.0, 5, 7, 5, 7, 5, 5},
                                           LevelCase{LEVEL_NORMAL, 1000, 3.5, -1, 15, 10, 15, 5, 5},
                                           LevelCase{LEVEL_HARD, 2000, 3.8, 3, 23, 15, 20, 3, 3},
                                           LevelCase{LEVEL_NIGHTMARE, 4000, 4.3, 2, 30, 20, 30, 2, 3}));

// --- GhostBlack ----------------------------------------------------------------------

TEST_F(HeadlessTest, GhostBlackRestsThenRisesAcceleratingToTwoFiftyWithFlaresAtThirtyAndSixty)
{
    GhostArena<GhostBlack> arena;
    GhostBlack& g = arena.ghost;
    g.x = 700;
    // Runs one update fewer than REST_FRAMES, each of which must leave the ghost resting; the step
    // after the loop is the one that must change the state.
    for (int32_t update = 1; update < GhostBlack::REST_FRAMES; ++update) {
        arena.step();
        ASSERT_EQ(g.ghostState, GhostBlack::STATE_REST) << update;
    }
    arena.step();
    ASSERT_EQ(g.ghostState, GhostBlack::STATE_RISE);
    std::vector<int32_t> flaresAt;
    int32_t updates = 0;
    // The limit of 200 ends the loop if the ghost never gets to the top, and the checks below then
    // fail instead of the test hanging.
    while (g.ghostState == GhostBlack::STATE_RISE && updates < 200) {
        const size_t before = arena.attacksOf<GhostFlare>().size();
        arena.step();
        ++updates;
        if (arena.attacksOf<GhostFlare>().size() > before) {
            flaresAt.push_back(updates);
        }
    }
    EXPECT_EQ(g.ghostState, GhostBlack::STATE_TOP);
    // After 74 updates it has climbed 19 + 40 + 80 + 120 = 259 px. The last step of 8 would pass
    // the remaining 3, so the ghost must stop exactly at TOP_Y.
    EXPECT_EQ(g.y, GhostBlack::TOP_Y);
    // 19 updates of 1 px, 20 of 2, 20 of 4, then 16 of 8 cover the 262 px.
    EXPECT_EQ(updates, 75);
    EXPECT_EQ(g.x, 700 - 7 * 75) << "drifts left all the way up";
    // Flares come every 30 updates, and the rise ends at 75, before a third is due.
    EXPECT_EQ(flaresAt, (std::vector<int32_t>{30, 60}));
    EXPECT_TRUE(g.movingRight) << "turns at the top";
    EXPECT_TRUE(g.facingRight);
}

TEST_F(HeadlessTest, GhostBlackHoversSixtyUpdatesAtTwoFiftyWithOneFlareThenComesDown)
{
    GhostArena<GhostBlack> arena;
    GhostBlack& g = arena.ghost;
    // Enters the hover directly, without rest and rise. The counter has to be zeroed along with
    // the state, since the flare and the end of the state are timed from it.
    g.ghostState = GhostBlack::STATE_TOP;
    g.stateCounter = 0;
    g.x = 300;
    g.y = GhostBlack::TOP_Y;
    std::vector<int32_t> flaresAt;
    int32_t updates = 0;
    while (g.ghostState == GhostBlack::STATE_TOP && updates < 200) {
        const size_t before = arena.attacksOf<GhostFlare>().size();
        arena.step();
        ++updates;
        if (arena.attacksOf<GhostFlare>().size() > before) {
            flaresAt.push_back(updates);
        }
        // Also holds for the update that changes to the descent: the ghost does not move until the
        // next one.
        ASSERT_EQ(g.y, GhostBlack::TOP_Y) << updates;
        ASSERT_EQ(g.x, 300) << updates;
    }
    EXPECT_EQ(updates, GhostBlack::TOP_FRAMES);
    EXPECT_EQ(g.ghostState, GhostBlack::STATE_DESCEND);
    // The flare belongs to the first update of the hover, and no second follows in the remaining
    // 59.
    EXPECT_EQ(flaresAt, (std::vector<int32_t>{1}));
    EXPECT_EQ(g.animation, g.magicAnimation.get());
    const auto flares = arena.attacksOf<GhostFlare>();
    ASSERT_EQ(flares.size(), 1U);
    EXPECT_TRUE(flares.front()->persistent) << "the black flares stay after a hit";
    EXPECT_EQ(flares.front()->hitPeriod, g.flareHitPeriod);
    EXPECT_EQ(flares.front()->hitRects.front().right, 15);
}

TEST_F(HeadlessTest, GhostBlackFacingRightAtHundredLaysItsFanFromFiftyToSixHundredNinety)
{
    GhostArena<GhostBlack> arena;
    GhostBlack& g = arena.ghost;
    g.x = 100;
    g.facingRight = true;
    // Called directly to look at the layout alone; a later test checks when the floor state calls
    // it.
    g.spreadFan();
    const auto units = arena.attacksOf<AnimationAttack>();
    ASSERT_EQ(units.size(), 18U);
    // Nine places with two units each make the 18. The fan starts 50 px behind the ghost, at 50
    // for x = 100, and goes on in steps of 80 to 50 + 80 * 8 = 690.
    for (int32_t k = 0; k < GhostBlack::FAN_STEPS; ++k) {
        // Units are added in pairs, the left-facing one first, so place k has indices 2k and 2k +
        // 1.
        const AnimationAttack* left = units[static_cast<size_t>(2 * k)];
        const AnimationAttack* right = units[static_cast<size_t>(2 * k + 1)];
        EXPECT_EQ(left->x, 50 + 80 * k) << k;
        EXPECT_EQ(right->x, 50 + 80 * k) << k;
        EXPECT_FALSE(left->facingRight);
        EXPECT_TRUE(right->facingRight);
        EXPECT_EQ(left->appearDelay, 5 + 10 * k);
        // The right-facing unit of one place appears together with the left-facing one of the
        // next: place 0 has delays 5 and 15, place 1 has 15 and 25. The last unit comes at 95.
        EXPECT_EQ(right->appearDelay, left->appearDelay + 10);
        EXPECT_EQ(left->power, g.slashPower);
        EXPECT_EQ(left->attribute, 1);
        EXPECT_EQ(left->drawMode, DRAW_SUBTRACT);
        EXPECT_FALSE(left->persistent);
    }
}

TEST_F(HeadlessTest, GhostBlackFacingLeftLaysItsFanBackwards)
{
    GhostArena<GhostBlack> arena;
    GhostBlack& g = arena.ghost;
    g.x = 700;
    g.facingRight = false;
    g.spreadFan();
    const auto units = arena.attacksOf<AnimationAttack>();
    ASSERT_EQ(units.size(), 18U);
    // Facing left, behind means to the right: 700 + 50. Eight steps of 80 back from there end at
    // 110.
    EXPECT_EQ(units.front()->x, 750);
    EXPECT_EQ(units.back()->x, 750 - 640);
}

// A position at the start of the descent and where one update must leave it. The ghost is put back
// only from the side it is moving away from, so 800 becomes 722 when moving left but stays when
// moving right.
struct ReturnCase {
    const char* name;
    bool movingRight;
    int32_t fromX;
    int32_t toX;
};

class GhostBlackReturnTest : public HeadlessTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(GhostBlackReturnTest, TheDescentPutsAGhostOutsideTheRoomBack)
{
    const ReturnCase& c = GetParam();
    GhostArena<GhostBlack> arena;
    GhostBlack& g = arena.ghost;
    g.ghostState = GhostBlack::STATE_DESCEND;
    g.stateCounter = 0;
    g.movingRight = c.movingRight;
    g.x = c.fromX;
    g.y = GhostBlack::TOP_Y;
    arena.step();
    EXPECT_EQ(g.x, c.toX);
    // The first 5 px of the fall happen in the same update as the correction of x.
    EXPECT_EQ(g.y, GhostBlack::TOP_Y + 5);
}

// 132 and 721 are the last positions left alone. A ghost beyond them is set to 131 or 722, one
// pixel outside those values, not onto them.
INSTANTIATE_TEST_SUITE_P(Walls, GhostBlackReturnTest,
                         ::testing::Values(ReturnCase{"RightwardsFromTheLeftWall", true, 50, 131},
                                           ReturnCase{"RightwardsAtTheEdge", true, 132, 132},
                                           ReturnCase{"LeftwardsFromTheRightWall", false, 800, 722},
                                           ReturnCase{"LeftwardsAtTheEdge", false, 721, 721},
                                           ReturnCase{"RightwardsFarRightStays", true, 800, 800}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessTest, GhostBlackDescendsThirtyUpdatesPausesFortyAndSlashesAtThePlayer)
{
    GhostArena<GhostBlack> arena;
    GhostBlack& g = arena.ghost;
    g.ghostState = GhostBlack::STATE_DESCEND;
    g.stateCounter = 0;
    g.x = 400;
    g.y = GhostBlack::TOP_Y;
    for (int32_t update = 0; update < 30; ++update) {
        arena.step(300, 500);
    }
    // 30 updates of 5 px. The pause has already begun at the end of the 30th, so the counting
    // below starts with the first paused update.
    EXPECT_EQ(g.y, GhostBlack::TOP_Y + 150);
    EXPECT_TRUE(g.strikePause);
    // Stops one short of STRIKE_PAUSE; none of these updates may produce a slash.
    for (int32_t update = 1; update < GhostBlack::STRIKE_PAUSE; ++update) {
        arena.step(300, 500);
        ASSERT_TRUE(arena.attacksOf<AnimationAttack>().empty()) << update;
    }
    EXPECT_EQ(g.y, GhostBlack::TOP_Y + 150) << "still while paused";
    // The target moves on the very update of the strike. The slash must land at 320, 510, which
    // shows that the player's place is taken then and not when the pause began at 300, 500.
    arena.step(320, 510);
    const auto slashes = arena.attacksOf<AnimationAttack>();
    ASSERT_EQ(slashes.size(), 1U);
    EXPECT_EQ(slashes.front()->x, 320);
    EXPECT_EQ(slashes.front()->y, 510);
    EXPECT_EQ(slashes.front()->appearDelay, 10);
    EXPECT_FALSE(g.strikePause);
}

TEST_F(HeadlessTest, GhostBlackLandsFacingTheRoomsMiddleAndRestsAfterItsFan)
{
    GhostArena<GhostBlack> arena;
    GhostBlack& g = arena.ghost;
    g.ghostState = GhostBlack::STATE_DESCEND;
    g.stateCounter = 0;
    g.x = 383;
    // One step of 5 px above the floor, so a single update lands it. At 383 the ghost is on the
    // left side and must turn right.
    g.y = GhostBlack::FLOOR_Y - 5;
    arena.step();
    EXPECT_EQ(g.ghostState, GhostBlack::STATE_FLOOR);
    EXPECT_TRUE(g.facingRight);
    arena.step();
    // The fan is laid on the first update on the floor, not on the landing update.
    EXPECT_EQ(arena.attacksOf<AnimationAttack>().size(), 18U);
    // With the update above, this makes FLOOR_FRAMES - 1 updates on the floor; the next one must
    // go to rest.
    for (int32_t update = 2; update < GhostBlack::FLOOR_FRAMES; ++update) {
        arena.step();
    }
    EXPECT_EQ(g.ghostState, GhostBlack::STATE_FLOOR);
    arena.step();
    EXPECT_EQ(g.ghostState, GhostBlack::STATE_REST);
    EXPECT_EQ(arena.attacksOf<AnimationAttack>().size(), 18U) << "one fan only";
}

// --- GhostWhite ----------------------------------------------------------------------

TEST_F(HeadlessTest, GhostWhiteRestsThirtyUpdatesThenRisesStraightUpToOneFifty)
{
    GhostArena<GhostWhite> arena;
    GhostWhite& g = arena.ghost;
    for (int32_t update = 1; update < GhostWhite::REST_FRAMES; ++update) {
        arena.step();
        ASSERT_EQ(g.ghostState, GhostWhite::STATE_REST) << update;
    }
    arena.step();
    ASSERT_EQ(g.ghostState, GhostWhite::STATE_RISE);
    int32_t updates = 0;
    while (g.ghostState == GhostWhite::STATE_RISE && updates < 200) {
        // Rises from 512 to 150, which is 362 px. Unlike the black ghost it neither accelerates
        // nor drifts.
        arena.step();
        ++updates;
        ASSERT_EQ(g.x, 672) << "straight up";
    }
    // 72 steps of 5 px leave 2 px; the 73rd stops at the top.
    EXPECT_EQ(updates, 73);
    EXPECT_EQ(g.ghostState, GhostWhite::STATE_GLIDE);
    EXPECT_EQ(g.y, GhostWhite::TOP_Y);
    EXPECT_TRUE(arena.attacksOf<GhostFlare>().empty()) << "no flare on the way up";
}

TEST_F(HeadlessTest, GhostWhiteGlidesDroppingAFlareEveryTwentyUpdates)
{
    GhostArena<GhostWhite> arena;
    GhostWhite& g = arena.ghost;
    g.ghostState = GhostWhite::STATE_GLIDE;
    g.stateCounter = 0;
    g.movingRight = false;
    g.x = 700;
    g.y = GhostWhite::TOP_Y;
    std::vector<int32_t> flaresAt;
    // Ends when the state changes, with 300 as a guard against a glide that never finishes.
    for (int32_t update = 1; g.ghostState == GhostWhite::STATE_GLIDE && update < 300; ++update) {
        const size_t before = arena.attacksOf<GhostFlare>().size();
        arena.step();
        const bool fired = arena.attacksOf<GhostFlare>().size() > before;
        if (fired) {
            flaresAt.push_back(update);
        }
        // The update that leaves the glide is excepted, because it already switches to the
        // standing picture checked after the loop.
        if (g.ghostState == GhostWhite::STATE_GLIDE) {
            // The magic picture shows for the flare's update only.
            ASSERT_EQ(g.animation, fired ? g.magicAnimation.get() : g.attackAnimation.get()) << update;
        }
    }
    EXPECT_EQ(g.ghostState, GhostWhite::STATE_DESCEND);
    // A bound and not an exact place, since the glide ends on the first update that reaches or
    // passes the edge.
    EXPECT_LE(g.x, GhostWhite::LEFT_EDGE);
    EXPECT_EQ(flaresAt, (std::vector<int32_t>{20, 40, 60, 80, 100}));
    EXPECT_EQ(g.animation, g.standAnimation.get());
}

// What runTackles saw, in updates counted from 1. restAt stays -1 if the ghost did not come to
// rest within 399 updates.
struct TackleRun {
    std::vector<int32_t> chaseStarts;
    int32_t restAt = -1;
};

// Steps the ghost until it rests and notes each update that added a ChaseObject. It goes on from
// the state the arena is in, so the caller sets up the tackle first.
TackleRun runTackles(GhostArena<GhostWhite>& arena)
{
    GhostWhite& g = arena.ghost;
    TackleRun run;
    for (int32_t update = 1; update < 400; ++update) {
        const size_t before = arena.attacksOf<ChaseObject>().size();
        arena.step();
        if (arena.attacksOf<ChaseObject>().size() > before) {
            run.chaseStarts.push_back(update);
        }
        if (g.ghostState == GhostWhite::STATE_REST) {
            run.restAt = update;
            break;
        }
    }
    return run;
}

TEST_F(HeadlessTest, GhostWhiteLandsThenTacklesTwiceFortyFourUpdatesAfterEachTurn)
{
    GhostArena<GhostWhite> arena;
    GhostWhite& g = arena.ghost;
    g.ghostState = GhostWhite::STATE_DESCEND;
    g.x = 132;
    g.y = GhostWhite::FLOOR_Y - 5;
    // The landing update is not part of the run: runTackles counts from the first update in the
    // tackle state.
    arena.step();
    ASSERT_EQ(g.ghostState, GhostWhite::STATE_TACKLE);
    ASSERT_TRUE(g.movingRight);
    const TackleRun run = runTackles(arena);
    // Each way takes 59 steps of 10 px, the first at the 45th update.
    ASSERT_EQ(run.chaseStarts.size(), 2U);
    // The first leg runs from update 45 to 103, 59 steps counting both ends. The second starts 45
    // updates after the turn, at 148, and ends at 206, when the ghost rests.
    EXPECT_EQ(run.chaseStarts[0], 45);
    EXPECT_EQ(run.chaseStarts[1], 45 + 58 + 45);
    EXPECT_EQ(run.restAt, 45 + 58 + 45 + 58);
    // The count of finished legs must be back at zero, or the next round would begin with legs
    // already counted.
    EXPECT_EQ(g.passCount, 0);
    EXPECT_TRUE(g.movingRight);
    EXPECT_FALSE(g.chaseObject);
    for (const ChaseObject* chase : arena.attacksOf<ChaseObject>()) {
        // Both boxes can still be read because the fake world does not remove dead attacks. The
        // flags are compared as a whole, so MS_DEAD must be the only one set.
        EXPECT_EQ(chase->motionFlags, MS_DEAD) << "each box is ended at its turn";
        EXPECT_TRUE(chase->noHit);
        EXPECT_EQ(chase->attribute, 2);
        EXPECT_EQ(chase->power, g.chasePower);
        EXPECT_EQ(chase->hitPeriod, g.chaseHitPeriod);
    }
}

TEST_F(HeadlessTest, GhostWhiteEndingATackleWhoseBoxTheListDeletedDoesNothingMore)
{
    GhostArena<GhostWhite> arena;
    GhostWhite& g = arena.ghost;
    g.ghostState = GhostWhite::STATE_TACKLE;
    // One update short of the delay, so the next step starts the tackle and creates the box.
    g.stateCounter = GhostWhite::TACKLE_DELAY - 1;
    g.movingRight = true;
    g.x = 600;
    g.y = GhostWhite::FLOOR_Y;
    arena.step();
    ASSERT_TRUE(g.chaseObject);
    // A cancelled box is deleted by the hit pass.
    arena.world.enemyAttacks.clear();
    // chaseObject has to notice that the list deleted its box and test false; a plain pointer
    // would still look set here.
    EXPECT_FALSE(g.chaseObject);
    while (g.x < GhostWhite::RIGHT_EDGE) {
        arena.step();
    }
    EXPECT_FALSE(g.movingRight) << "turned";
    // The turn must be counted even though there was no box left to end.
    EXPECT_EQ(g.passCount, 1);
}

TEST_F(HeadlessTest, GhostWhiteRestartedDuringATackleEndsTheOldBoxThroughTheList)
{
    GhostArena<GhostWhite> arena;
    GhostWhite& g = arena.ghost;
    g.ghostState = GhostWhite::STATE_TACKLE;
    g.stateCounter = GhostWhite::TACKLE_DELAY - 1;
    g.movingRight = true;
    g.x = 300;
    g.y = GhostWhite::FLOOR_Y;
    arena.step();
    // Stays valid after startFight, since the ghost marks the box dead and leaves it in the
    // world's list, which owns it.
    ChaseObject* old = g.chaseObject.get();
    ASSERT_NE(old, nullptr);
    g.startFight();
    EXPECT_EQ(g.ghostState, GhostWhite::STATE_REST);
    EXPECT_FALSE(g.chaseObject);
    ASSERT_EQ(arena.attacksOf<ChaseObject>().size(), 1U) << "still the list's to delete";
    EXPECT_EQ(old->motionFlags, MS_DEAD);
    EXPECT_TRUE(old->noHit);
    g.startChase();
    // The old box still exists at this point, so a different address really means a new object.
    EXPECT_NE(g.chaseObject.get(), old);
}

// The program's world: the heroine's down attack cancels the tackle's box,
// which the hit pass deletes; the ghost goes on to its turn and its next
// tackle without touching the freed box (AddressSanitizer would say so).
TEST_F(HeadlessTest, GhostWhiteTackleWhoseBoxTheCancellerTookGoesOnInTheWorld)
{
    // The ghost is not handed to this world. The test moves it with approach, while the world's
    // update takes care of the attacks, so the two can be interleaved exactly.
    WorldRig rig;
    GhostWhite g(LEVEL_NORMAL);
    g.owner = &rig.world;
    g.loadAll();
    g.setupByLevel();
    g.onReset();
    g.startFight();
    auto canceller = std::make_unique<AttackCanceller>(6);
    canceller->owner = &rig.world;
    canceller->x = 300;
    canceller->y = 100;
    canceller->setHitRect(0, 3, -65, 65, -35, 35);
    canceller->setFlags(MS_INVINCIBLE);
    rig.world.addAttack(std::move(canceller));
    // Six updates with the canceller alone, before the ghost makes its box.
    for (int32_t update = 1; update < 7; ++update) {
        rig.world.update(nullptr);
    }
    g.ghostState = GhostWhite::STATE_TACKLE;
    g.stateCounter = GhostWhite::TACKLE_DELAY - 1;
    g.movingRight = true;
    // Puts the ghost where the canceller stands, so that the new box overlaps its hit rectangle.
    g.x = 300;
    g.y = 100;
    g.approach(0, 0);
    ASSERT_TRUE(g.chaseObject);
    ASSERT_EQ(rig.world.enemyAttackList.size(), 1U);

    // One update is enough for the box to be cancelled and deleted, and chaseObject must follow.
    rig.world.update(nullptr);
    EXPECT_TRUE(rig.world.enemyAttackList.empty()) << "the canceller took the box";
    EXPECT_FALSE(g.chaseObject);
    // Finishes the leg without a box. The turn flips movingRight, which ends the loop.
    while (g.movingRight) {
        g.approach(0, 0);
    }
    EXPECT_EQ(g.passCount, 1);
    EXPECT_FALSE(g.chaseObject);
    // The delay runs again in full after the turn, and its last update creates the second box.
    for (int32_t update = 1; update <= GhostWhite::TACKLE_DELAY; ++update) {
        g.approach(0, 0);
    }
    ASSERT_TRUE(g.chaseObject) << "the way back carries a box of its own";
    EXPECT_EQ(rig.world.enemyAttackList.size(), 1U);

    // Started again mid-tackle: the old box goes through the list.
    g.startFight();
    EXPECT_FALSE(g.chaseObject);
    // startFight lets go of the box but does not delete it; the world's next update removes it
    // from the list.
    ASSERT_EQ(rig.world.enemyAttackList.size(), 1U);
    rig.world.update(nullptr);
    EXPECT_TRUE(rig.world.enemyAttackList.empty());
}

// --- both ----------------------------------------------------------------------

template <typename Ghost>
void expectKillDropsFragmentOnlyWhileItsByteIsZero(bool action::data::PlayerData::*fragment, int32_t itemCode)
{
    // Runs the same kill twice, in a fresh arena each time, with the player's fragment flag as the
    // one difference.
    for (const bool alreadyOwned : {false, true}) {
        GhostArena<Ghost> arena;
        Ghost& g = arena.ghost;
        action::data::PlayerData progress;
        progress.*fragment = alreadyOwned;
        arena.world.progress = &progress;
        g.ghostState = Ghost::STATE_RISE;
        // Puts a flare in the list first, since the check that the kill empties it would otherwise
        // prove nothing.
        g.fireGhostFlare();
        ASSERT_FALSE(arena.world.enemyAttacks.empty());
        // Moved after the flare was fired, to a spot found nowhere else in the test, so that the
        // item's position must come from where the ghost died.
        g.x = 321;
        g.y = 400;
        // 10 more than the remaining hp, so the blow kills at once.
        g.damage(g.getHp() + 10, 0, 0, 0, 10);
        EXPECT_EQ(g.ghostState, Ghost::STATE_DEAD);
        EXPECT_EQ(g.mode, enemy::MODE_APPROACH);
        EXPECT_TRUE(g.has(MS_DEAD));
        EXPECT_TRUE(arena.world.enemyAttacks.empty()) << "both lists cleared";
        EXPECT_TRUE(arena.world.spirits.empty()) << "no spirits";
        if (alreadyOwned) {
            EXPECT_TRUE(arena.world.specialItems.empty());
        } else {
            ASSERT_EQ(arena.world.specialItems.size(), 1U);
            EXPECT_EQ(arena.world.specialItems.front()->code, itemCode);
            EXPECT_EQ(arena.world.specialItems.front()->x, 321);
            EXPECT_EQ(arena.world.specialItems.front()->y, 400);
        }
        int32_t flags = 0;
        EXPECT_FALSE(g.selectAnimation(flags)) << "the chooser shows the dead picture";
    }
}

TEST_F(HeadlessTest, AGhostKilledDropsItsFragmentOnlyWhileItsByteIsZero)
{
    // Each ghost has its own flag and item code: the white one Kakera1, the black one Kakera2.
    expectKillDropsFragmentOnlyWhileItsByteIsZero<GhostWhite>(&action::data::PlayerData::Kakera1,
                                                              ITEM_OMOIDE_NO_KAKERA1);
    expectKillDropsFragmentOnlyWhileItsByteIsZero<GhostBlack>(&action::data::PlayerData::Kakera2,
                                                              ITEM_OMOIDE_NO_KAKERA2);
}

// Each flare drifts half a pixel an update the way its ghost faced when it
// was dropped.
template <typename Ghost>
void expectFlaresDriftTheWayTheGhostFaces()
{
    for (const bool right : {false, true}) {
        GhostArena<Ghost> arena;
        Ghost& g = arena.ghost;
        g.x = 400;
        g.y = 300;
        g.facingRight = right;
        g.fireGhostFlare();
        // The template keyword is needed because the type of arena depends on Ghost; without it
        // the < would be parsed as less-than.
        const auto flares = arena.world.template enemyAttacksOf<GhostFlare>();
        ASSERT_EQ(flares.size(), 1U);
        GhostFlare& flare = *flares.front();
        EXPECT_EQ(flare.facingRight, right);
        // One update of waiting, then 20 flying.
        for (int32_t update = 0; update < 21; ++update) {
            ASSERT_FALSE(ObjectSteps::updateAttackObject(flare)) << update;
        }
        // 20 updates of half a pixel make 10 px to either side of 400.
        EXPECT_EQ(flare.x, right ? 410 : 390) << (right ? "facing right" : "facing left");
        // At the arena's normal level the fall speed is 3.5, so 20 updates give 70 px and the
        // flare is at 370.
        EXPECT_EQ(flare.y, 300 + static_cast<int32_t>(20 * g.flareFallSpeed));
    }
}

TEST_F(HeadlessTest, AGhostsFlaresDriftTheWayItFaces)
{
    expectFlaresDriftTheWayTheGhostFaces<GhostBlack>();
    expectFlaresDriftTheWayTheGhostFaces<GhostWhite>();
}

template <typename Ghost>
void expectHitWhileRisingKeepsRisingWithoutSpirits()
{
    GhostArena<Ghost> arena;
    Ghost& g = arena.ghost;
    g.ghostState = Ghost::STATE_RISE;
    // Only the black ghost's climb is set up with a step here. With if constexpr the line is not
    // instantiated for GhostWhite, so that class needs no riseStep.
    if constexpr (std::is_same_v<Ghost, GhostBlack>) {
        g.riseStep = 1;
    }
    // Comes before the blow, because this call has to set the super armour that keeps the ghost
    // from flinching.
    g.fightFrame();
    EXPECT_TRUE(g.has(MS_SUPER_ARMOR));
    const int32_t before = g.getHp();
    g.damage(300, 0, 5, -5, 10);
    // Super armour stops the flinch, not the damage: 1000 hp at the normal level become 700.
    EXPECT_EQ(g.getHp(), before - 300);
    EXPECT_FALSE(g.has(MS_DAMAGE)) << "no flinch";
    EXPECT_EQ(g.ghostState, Ghost::STATE_RISE);
    EXPECT_TRUE(arena.world.spirits.empty());
    const int32_t y = g.y;
    arena.step();
    // y grows downwards, so a smaller value after the step means the ghost is still climbing.
    EXPECT_LT(g.y, y);
}

TEST_F(HeadlessTest, AGhostHitWhileRisingKeepsRisingWithoutSpirits)
{
    expectHitWhileRisingKeepsRisingWithoutSpirits<GhostBlack>();
    expectHitWhileRisingKeepsRisingWithoutSpirits<GhostWhite>();
}

}  // namespace
}  // namespace morva::test
