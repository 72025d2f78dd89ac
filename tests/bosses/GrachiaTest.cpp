/*
 * Drives the boss through a fake world one approach call at a time and checks her cycle: she
 * stands, attacks from the ground, leaps straight up or dashing, hovers to send her orbs, falls
 * and lands standing again. Tests reach a state through cycle.enter or the arena's helpers and
 * then count updates, because her actions hang on the step counter. Random choices come from draws
 * queued beforehand, so a draw must be pushed before the update that takes it. The attacks she
 * makes collect in the world's list, where the tests read them by type.
 */
#include "enemies/bosses/Grachia.h"
#include "action/obj/Slash.h"
#include "classlib/excp/Exception.h"
#include "enemies/attacks/AnimationAttack.h"
#include "enemies/attacks/MagicJewel.h"
#include "enemies/attacks/RennenAlbtraum.h"
#include "enemies/attacks/RollScythe.h"
#include "tests/action/FakeWorld.h"
#include "tests/bosses/BossDrawsForTests.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using attack::AnimationAttack;
using attack::arfild::MagicJewel;
using attack::arfild::RennenAlbtraum;
using attack::melmil::RollScythe;

// The owner is set before loadAll, since her pictures are loaded into that world, and her position
// is set before onReset. Her owner points at this object's own world, so a copied arena would
// still refer to the first one's.
struct GrachiaArena {
    explicit GrachiaArena(int32_t level = LEVEL_NORMAL) : boss(level)
    {
        world.mapWidth = 800;
        world.mapHeight = 608;
        boss.owner = &world;
        boss.loadAll();
        boss.x = 400;
        boss.y = 480;
        boss.onReset();
    }

    // Hands out plain pointers to attacks that the world holds. Tests pair orbs[i] with jewels[i],
    // so the order in which attacks were made has to survive the filtering.
    template <typename T>
    std::vector<T*> attacksOf() { return world.enemyAttacksOf<T>(); }

    // Stands her through and makes the ground attack's first update with the
    // heroine at targetX.
    void toGroundAttack(int32_t targetX)
    {
        // After STAND_FRAMES updates she has just entered the ground attack and made nothing yet.
        // The call after the loop is update 1 of that attack, the one that creates the bats or the
        // scythe and slash.
        for (int32_t update = 0; update < Grachia::STAND_FRAMES; ++update) {
            boss.approach(targetX, boss.y);
        }
        boss.approach(targetX, boss.y);
    }

    // At the top of a leap, gravity suspended.
    void hoverIn(int32_t state)
    {
        // The flight up is skipped: y 199 is just above the hover line of 200, so a single
        // approach starts the hover. That update may also dash her sideways by 15, so x is saved
        // and put back, which keeps the positions the tests work out from x 400 valid.
        boss.cycle.enter(state);
        boss.dashSpeed = boss.facingRight ? Grachia::DASH_SPEED : -Grachia::DASH_SPEED;
        const int32_t x = boss.x;
        boss.y = 199;
        boss.approach(0, 0);
        ASSERT_TRUE(boss.hovering);
        boss.x = x;
    }

    // Declared before the boss and so destroyed after her, which keeps her owner pointer good for
    // her whole life.
    FakeWorld world;
    Grachia boss;
};

// A level's row in the order of the columns written below, kept apart from
// her own row type so that a column given to the wrong field there shows here.
struct GrachiaRow {
    // Zero doubles as a mark: the empty row for a level outside the five tells the test that no
    // row was to be applied.
    int32_t hp;
    float albtraumSpeed;
    int32_t batSpeed;
    int32_t albtraumPower;
    int32_t batPower;
};

struct GrachiaLevelCase {
    const char* name;
    int32_t level;
    GrachiaRow values;
};

class GrachiaLevelTest : public HeadlessTest, public ::testing::WithParamInterface<GrachiaLevelCase> {};

TEST_P(GrachiaLevelTest, EachLevelSetsItsRow)
{
    const GrachiaLevelCase& c = GetParam();
    Grachia g(c.level);
    // A marker value. A known level must overwrite it with 0 and an unknown one must leave the 9,
    // which tells a level that was ignored from one that was set to zeros.
    g.defence = 9;
    g.setupByLevel();
    EXPECT_EQ(g.hp, c.values.hp);
    EXPECT_EQ(g.maxHp, c.values.hp);
    EXPECT_EQ(g.defence, c.values.hp == 0 ? 9 : 0);
    EXPECT_FLOAT_EQ(g.values.albtraumSpeed, c.values.albtraumSpeed);
    EXPECT_EQ(g.values.batSpeed, c.values.batSpeed);
    EXPECT_EQ(g.values.albtraumPower, c.values.albtraumPower);
    EXPECT_EQ(g.values.batPower, c.values.batPower);
}

// The arena defaults to LEVEL_NORMAL, so the tests below repeat that row: 2000 hp, orb speed 11
// and power 6, bat speed 10 and power 5. A change to it has to be carried into their expectations.
INSTANTIATE_TEST_SUITE_P(Levels, GrachiaLevelTest,
                         ::testing::Values(GrachiaLevelCase{"oneHit", LEVEL_ONE_HIT, {500, 10.0F, 8, 1, 1}},
                                           GrachiaLevelCase{"easy", LEVEL_EASY, {1000, 10.5F, 9, 3, 3}},
                                           GrachiaLevelCase{"normal", LEVEL_NORMAL, {2000, 11.0F, 10, 6, 5}},
                                           GrachiaLevelCase{"hard", LEVEL_HARD, {3000, 11.5F, 11, 9, 7}},
                                           GrachiaLevelCase{"nightmare", LEVEL_NIGHTMARE, {4000, 12.0F, 12, 12, 10}},
                                           GrachiaLevelCase{"outsideTheFive", 0x20005, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessTest, GrachiaStartsStandingFacingRightAndAttacksAfterSeventyFiveUpdates)
{
    GrachiaArena arena;
    Grachia& g = arena.boss;
    EXPECT_EQ(g.bossState(), Grachia::STATE_STAND);
    EXPECT_TRUE(g.facingRight);
    EXPECT_EQ(g.mode, enemy::MODE_APPROACH);
    EXPECT_EQ(g.animation, g.standAnimation.get());
    EXPECT_EQ(g.period, 7);
    // The loop makes updates 1 to 74 and the call after it is the 75th. Checking after each one
    // names the update at which an early change happened.
    for (int32_t update = 1; update < 75; ++update) {
        g.approach(0, g.y);
        ASSERT_EQ(g.bossState(), Grachia::STATE_STAND) << update;
    }
    g.approach(0, g.y);
    EXPECT_EQ(g.bossState(), Grachia::STATE_GROUND_ATTACK);
    EXPECT_EQ(g.stepCounter(), 0);
    EXPECT_TRUE(arena.world.enemyAttacks.empty()) << "the attack comes on the next update";
}

struct GroundAttackCase {
    const char* name;
    // The sign gives the side she must turn to and the size picks the attack: scythe and slash
    // below 150, bats from 150 on. No case uses 0, so her facing toward a heroine at her own x is
    // not settled here.
    int32_t offset;  // the heroine's x minus hers
    bool bats;
};

class GrachiaGroundAttackTest : public HeadlessTest, public ::testing::WithParamInterface<GroundAttackCase> {};

TEST_P(GrachiaGroundAttackTest, TheDistanceChoosesScytheAndSlashOrBats)
{
    const GroundAttackCase& c = GetParam();
    GrachiaArena arena;
    Grachia& g = arena.boss;
    arena.toGroundAttack(g.x + c.offset);
    const bool right = c.offset > 0;
    EXPECT_EQ(g.facingRight, right);
    const auto bats = arena.attacksOf<AnimationAttack>();
    const auto scythes = arena.attacksOf<RollScythe>();
    const auto slashes = arena.attacksOf<Slash>();
    if (c.bats) {
        // Fatal, because the loop below uses the bat's index on a table of thirteen entries.
        ASSERT_EQ(bats.size(), 13U);
        EXPECT_TRUE(scythes.empty());
        EXPECT_TRUE(slashes.empty());
        EXPECT_EQ(g.animation, g.magicAnimation.get());
        EXPECT_EQ(g.period, 5);
        // Each pair is a bat's appearance delay and its height offset from her y. With her at y
        // 480, the second bat has a delay of 5 and starts at 485, which is lower on the screen
        // because y grows downward.
        const std::vector<std::pair<int32_t, int32_t>> table{{0, -10},  {5, 5},   {10, -14}, {15, 10}, {20, -18},
                                                             {25, 16},  {30, 21}, {60, -15}, {65, 17}, {70, -23},
                                                             {75, 5},   {80, -8}, {85, 0}};
        for (size_t i = 0; i < bats.size(); ++i) {
            const AnimationAttack& bat = *bats[i];
            EXPECT_EQ(bat.appearDelay, table[i].first) << i;
            EXPECT_EQ(bat.y, g.y + table[i].second) << i;
            EXPECT_EQ(bat.baseY, bat.y) << i;
            // Bats start 30 in front of her, at x 430 when she faces right and 370 when she faces
            // left.
            EXPECT_EQ(bat.x, right ? g.x + 30 : g.x - 30) << i;
            EXPECT_EQ(bat.baseX, bat.x) << i;
            EXPECT_FLOAT_EQ(bat.velocityX, right ? 10.0F : -10.0F) << i;
            EXPECT_EQ(bat.power, 5) << i;
            EXPECT_EQ(bat.hitInterval, 2) << i;
            EXPECT_TRUE(bat.persistent && bat.looping) << i;
            EXPECT_EQ(bat.attribute, ATTRIBUTE_1) << i;
            EXPECT_EQ(bat.facingRight, right) << i;
            EXPECT_EQ(bat.sparkDrawMode, DRAW_SUBTRACT) << i;
            EXPECT_EQ(bat.currentPicture(), g.batTexture) << i;
        }
    } else {
        EXPECT_TRUE(bats.empty());
        ASSERT_EQ(scythes.size(), 1U);
        ASSERT_EQ(slashes.size(), 1U);
        const RollScythe& scythe = *scythes.front();
        EXPECT_EQ(scythe.facingRight, right);
        EXPECT_EQ(scythe.travelFrames, 15);
        EXPECT_EQ(scythe.speed, right ? 6 : -6);
        EXPECT_EQ(scythe.hover, 30);
        // The spin takes the opposite sign to the speed: 6 goes with -35, and -6 with 35.
        EXPECT_EQ(scythe.spin, right ? -35 : 35);
        EXPECT_EQ(scythe.hitPeriod, 2);
        EXPECT_EQ(scythe.motionFlags, MS_MOVE);
        EXPECT_EQ(scythe.currentPicture(), g.scytheTexture);
        EXPECT_EQ(scythe.sparkDrawMode, DRAW_SUBTRACT);
        const Slash& slash = *slashes.front();
        ASSERT_EQ(slash.hitRects.size(), 1U);
        EXPECT_EQ(slash.hitRects.front().offsetX, right ? -50 : 50) << "centred behind her";
        EXPECT_EQ(slash.hitRects.front().right, 45);
        EXPECT_EQ(slash.hitRects.front().bottom, 45);
        EXPECT_EQ(slash.power, 10);
        EXPECT_EQ(slash.attribute, ATTRIBUTE_1);
        EXPECT_EQ(slash.knockbackX, 10);
        EXPECT_EQ(slash.knockbackY, -1);
        EXPECT_EQ(g.animation, g.attackAnimation.get());
        EXPECT_EQ(g.period, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, GrachiaGroundAttackTest,
                         ::testing::Values(GroundAttackCase{"scytheRight", 149, false},
                                           GroundAttackCase{"batsRight", 150, true},
                                           GroundAttackCase{"scytheLeft", -149, false},
                                           GroundAttackCase{"batsLeft", -150, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessTest, GrachiasSlashStaysInertForFiftyUpdates)
{
    GrachiaArena arena;
    arena.toGroundAttack(arena.boss.x + 10);
    const auto slashes = arena.attacksOf<Slash>();
    ASSERT_EQ(slashes.size(), 1U);
    Slash& slash = *slashes.front();
    // The slash is stepped directly, without the world. It must still be invincible after update
    // 50 and no longer after the 51st, so a delay that is one too short or one too long fails.
    for (int32_t update = 1; update <= 50; ++update) {
        slash.update();
        ASSERT_TRUE(slash.has(MS_INVINCIBLE)) << update;
    }
    slash.update();
    EXPECT_FALSE(slash.has(MS_INVINCIBLE));
}

struct LeapCase {
    const char* name;
    int32_t offset;
    // Rolls up to 50 give the straight leap and rolls from 51 the dashing one. The cases take both
    // sides of that boundary and the two ends, 1 and 100.
    int32_t draw;
    int32_t state;
    int32_t dashSpeed;
};

class GrachiaLeapTest : public HeadlessTest, public ::testing::WithParamInterface<LeapCase> {};

TEST_P(GrachiaLeapTest, AfterOneHundredTwentyUpdatesADrawChoosesTheLeap)
{
    const LeapCase& c = GetParam();
    GrachiaArena arena;
    Grachia& g = arena.boss;
    arena.toGroundAttack(g.x + c.offset);
    // toGroundAttack has already made update 1, so this loop covers 2 to 119 and the approach
    // after it is the 120th. The draw is queued after the loop so that it is waiting for exactly
    // that update.
    for (int32_t update = 2; update < 120; ++update) {
        g.approach(g.x + c.offset, g.y);
        ASSERT_EQ(g.bossState(), Grachia::STATE_GROUND_ATTACK) << update;
    }
    headless().random().push(rollDraw(c.draw));
    const int before = headless().random().draws();
    // Raised by hand, so that the check below shows the leap clearing it and not merely finding it
    // clear.
    g.gravitySuspended = true;
    g.approach(g.x + c.offset, g.y);
    EXPECT_EQ(headless().random().draws() - before, 1);
    EXPECT_EQ(g.bossState(), c.state);
    EXPECT_EQ(g.dashSpeed, c.dashSpeed);
    EXPECT_EQ(g.stepCounter(), 0);
    EXPECT_FALSE(g.hovering);
    EXPECT_FALSE(g.gravitySuspended);
    EXPECT_EQ(g.animation, g.jumpUpAnimation.get());
    EXPECT_EQ(g.period, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, GrachiaLeapTest,
    ::testing::Values(LeapCase{"fiftyStraightUp", 300, 50, Grachia::STATE_STRAIGHT_LEAP, 0},
                      LeapCase{"fiftyOneDashesRight", 300, 51, Grachia::STATE_DASHING_LEAP, 15},
                      LeapCase{"fiftyOneDashesLeft", -300, 51, Grachia::STATE_DASHING_LEAP, -15},
                      LeapCase{"oneStraightUp", -10, 1, Grachia::STATE_STRAIGHT_LEAP, 0},
                      LeapCase{"hundredDashes", 10, 100, Grachia::STATE_DASHING_LEAP, 15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessTest, ADashingLeapFromSevenHundredStopsAtSevenTwentyOneRisingAndFalling)
{
    GrachiaArena arena;
    Grachia& g = arena.boss;
    g.x = 700;
    g.facingRight = true;
    g.cycle.enter(Grachia::STATE_DASHING_LEAP);
    g.dashSpeed = 15;
    // At y 480 she is well below the hover line, so the dash runs. It takes her from 700 to 715;
    // the next step would reach 730 and is held at 721.
    g.approach(0, 0);
    EXPECT_EQ(g.x, 715);
    for (int32_t update = 0; update < 3; ++update) {
        g.approach(0, 0);
        EXPECT_EQ(g.x, 721);
    }
    g.falling = true;
    for (int32_t update = 0; update < 3; ++update) {
        g.approach(0, 0);
        EXPECT_EQ(g.x, 721);
    }

    g.x = 140;
    g.dashSpeed = -15;
    // 140 less 15 would be 125, so she is held at 132.
    g.approach(0, 0);
    EXPECT_EQ(g.x, 132) << "and at 132 on the left";
}

TEST_F(HeadlessTest, AStraightLeapRisesInPlaceAndHoversAboveTwoHundred)
{
    GrachiaArena arena;
    Grachia& g = arena.boss;
    g.cycle.enter(Grachia::STATE_STRAIGHT_LEAP);
    g.setFlags(MS_STAND);
    g.y = 200;
    g.approach(0, 0);
    EXPECT_TRUE(g.has(MS_JUMP)) << "the jump starts from her feet";
    EXPECT_FALSE(g.hovering) << "200 is not above 200";
    EXPECT_EQ(g.x, 400);
    // The first height that counts as above 200, since y shrinks upward. The rising speed on the
    // next line is there so that its reset to 0 can be seen.
    g.y = 199;
    g.vy = -3.0F;
    g.approach(0, 0);
    EXPECT_TRUE(g.hovering);
    EXPECT_TRUE(g.gravitySuspended);
    EXPECT_FLOAT_EQ(g.vy, 0.0F);
    EXPECT_EQ(g.jumpHoldCounter, g.jumpHoldFrames);
    // The counter starts again when the hover begins, so the 10, 15 and 60 updates in the hover
    // tests count from that moment and not from the start of the leap.
    EXPECT_EQ(g.stepCounter(), 0);
}

TEST_F(HeadlessTest, TheBarrageComesFifteenUpdatesIntoTheHoverAndTheFallAtSixty)
{
    GrachiaArena arena;
    Grachia& g = arena.boss;
    arena.hoverIn(Grachia::STATE_STRAIGHT_LEAP);
    for (int32_t update = 1; update < 15; ++update) {
        g.approach(0, 0);
    }
    EXPECT_TRUE(arena.world.enemyAttacks.empty());
    // One roll is queued for each of the ten orbs, alternating 50 and 51 so that both sides of the
    // choice are taken. They are pushed only now, right before the update that draws them.
    for (int32_t orb = 0; orb < 10; ++orb) {
        headless().random().push(rollDraw(orb % 2 == 0 ? 50 : 51));
    }
    const int before = headless().random().draws();
    g.approach(0, 0);
    EXPECT_EQ(headless().random().draws() - before, 10) << "one draw an orb";
    ASSERT_EQ(arena.attacksOf<RennenAlbtraum>().size(), 10U);
    ASSERT_EQ(arena.attacksOf<MagicJewel>().size(), 10U);
    // Updates 16 to 59 keep her up, and the call after the loop is the 60th, which lets her go.
    // The test never steps the attacks themselves, so a second barrage would show as more than ten
    // orbs.
    for (int32_t update = 16; update < 60; ++update) {
        g.approach(0, 0);
        ASSERT_TRUE(g.hovering) << update;
    }
    g.approach(0, 0);
    EXPECT_FALSE(g.hovering);
    EXPECT_TRUE(g.falling);
    EXPECT_FALSE(g.gravitySuspended);
    EXPECT_EQ(g.jumpHoldCounter, g.jumpHoldFrames);
    EXPECT_EQ(arena.attacksOf<RennenAlbtraum>().size(), 10U) << "one barrage a leap";
    const int32_t y = g.y;
    g.approach(0, 0);
    EXPECT_EQ(g.y, y) << "the fall is gravity's";
}

// Facing right the orbs lie behind her to the left; the draw sends the curve
// below or above her.
TEST_F(HeadlessTest, TheBarragesOrbsWaitOnTheirJewelsTheFirstArrivingAtOnce)
{
    GrachiaArena arena;
    Grachia& g = arena.boss;
    g.facingRight = true;
    // Only two of the ten draws are queued; the other orbs take whatever the source gives, so the
    // vertical bend is checked for the first two alone. A roll of 50 leads to the coefficient 0.7
    // and 51 to -0.7.
    headless().random().push(rollDraw(50));
    headless().random().push(rollDraw(51));
    g.barrage();
    const auto orbs = arena.attacksOf<RennenAlbtraum>();
    const auto jewels = arena.attacksOf<MagicJewel>();
    ASSERT_EQ(orbs.size(), 10U);
    ASSERT_EQ(jewels.size(), 10U);
    // With her at (400, 480) the first orb waits at (370, 460) and the second at (375, 440).
    EXPECT_EQ(orbs[0]->x, g.x - 30);
    EXPECT_EQ(orbs[0]->y, g.y - 20);
    EXPECT_EQ(orbs[1]->x, g.x - 25);
    EXPECT_EQ(orbs[1]->y, g.y - 40);
    for (size_t i = 0; i < orbs.size(); ++i) {
        EXPECT_TRUE(orbs[i]->heldByJewel) << i;
        EXPECT_EQ(orbs[i]->startX, orbs[i]->x) << i;
        EXPECT_EQ(orbs[i]->power, 6) << i;
        EXPECT_FLOAT_EQ(orbs[i]->speed, 11.0F) << i;
        EXPECT_FLOAT_EQ(jewels[i]->endX, static_cast<float>(orbs[i]->x)) << i;
        // Each jewel leaves from the same point in front of her, (430, 470), and ends at the x of
        // the orb with its own index.
        EXPECT_FLOAT_EQ(jewels[i]->startX, static_cast<float>(g.x + 30)) << i;
        EXPECT_FLOAT_EQ(jewels[i]->startY, static_cast<float>(g.y - 10)) << i;
        EXPECT_EQ(jewels[i]->currentPicture(), g.jewelDeathTexture) << i;
    }
    // 0.8 of -30 is -24; 0.7 of -20 is -13 (single precision, truncated).
    EXPECT_FLOAT_EQ(jewels[0]->controlX, static_cast<float>(g.x - 24));
    EXPECT_FLOAT_EQ(jewels[0]->controlY, static_cast<float>(g.y - 13));
    // A positive coefficient keeps the control point on the orb's side of her and a negative one
    // mirrors it. From y 480 the first lies above her at 467 and the second below her at 507.
    EXPECT_FLOAT_EQ(jewels[1]->controlY, static_cast<float>(g.y + 27)) << "-0.7 of -40";

    // The jewel's arrival is what releases its orb. Jewel 0 releases it here and is left with
    // MS_ATTACK alone, while jewel 1 is still under way after one update and its orb stays held.
    jewels[0]->update();
    EXPECT_FALSE(orbs[0]->heldByJewel) << "a jewel of no flight arrives on its first update";
    EXPECT_EQ(jewels[0]->motionFlags, MS_ATTACK);
    jewels[1]->update();
    EXPECT_TRUE(orbs[1]->heldByJewel);
}

TEST_F(HeadlessTest, GrachiasControlPointsTruncateSinglePrecisionCoefficients)
{
    GrachiaArena arena;
    Grachia& g = arena.boss;
    const Grachia::Point end{g.x + 100, g.y + 100};
    // 0.7F is slightly less than 0.7, so 100 times it is about 69.9999988, which truncates to 69;
    // 1.3F gives 129 in the same way. The product must be kept wider than single precision,
    // because rounding it to a float first would give 70 and 130.
    EXPECT_EQ(g.controlPoint(0.7F, 1.3F, end), (Grachia::Point{g.x + 69, g.y + 129}));
    // The offset is truncated before her position is added. -20 times 0.7F is about -13.9999998,
    // which becomes -13 and gives y 467; truncating the finished sum would give 466.
    EXPECT_EQ(g.controlPoint(0.8F, 0.7F, {g.x - 10, g.y - 20}), (Grachia::Point{g.x - 8, g.y - 13}))
        << "toward zero below zero";
}

struct VolleyCase {
    const char* name;
    bool facingRight;
    // The larger volley starts at 45 percent and includes it: 900 of 2000 sends 14 orbs, 901 still
    // sends 4.
    int32_t hp;  // of 2000
    size_t orbs;
};

class GrachiaVolleyTest : public HeadlessTest, public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(GrachiaVolleyTest, TenUpdatesIntoTheHoverTheDashingLeapSendsItsVolley)
{
    const VolleyCase& c = GetParam();
    GrachiaArena arena;
    Grachia& g = arena.boss;
    // Facing is set before hoverIn, which takes the sign of the dash speed from it.
    g.facingRight = c.facingRight;
    g.hp = c.hp;
    arena.hoverIn(Grachia::STATE_DASHING_LEAP);
    const int32_t hoverX = g.x;
    for (int32_t update = 1; update < 10; ++update) {
        g.approach(0, 0);
    }
    EXPECT_TRUE(arena.world.enemyAttacks.empty());
    g.approach(0, 0);
    EXPECT_EQ(g.x, hoverX) << "no dash while hovering";
    const auto orbs = arena.attacksOf<RennenAlbtraum>();
    const auto jewels = arena.attacksOf<MagicJewel>();
    ASSERT_EQ(orbs.size(), c.orbs);
    ASSERT_EQ(jewels.size(), c.orbs);
    // Mirrors the horizontal offsets. From x 400 facing right the four orbs lie at 250, 550, 340
    // and 460; facing left they lie at 550, 250, 460 and 340.
    const int32_t s = c.facingRight ? 1 : -1;
    if (c.orbs == 4) {
        const std::vector<Grachia::Point> ends{{g.x - 150 * s, g.y + 100}, {g.x + 150 * s, g.y + 100},
                                               {g.x - 60 * s, g.y + 50}, {g.x + 60 * s, g.y + 90}};
        const std::vector<int32_t> controlX{g.x - 120 * s, g.x + 120 * s, g.x - 36 * s, g.x + 36 * s};
        // 1.3 of 50 is 64 and of 90 is 116 in single precision.
        const std::vector<int32_t> controlY{g.y + 129, g.y + 129, g.y + 64, g.y + 116};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ((Grachia::Point{orbs[i]->x, orbs[i]->y}), ends[i]) << i;
            EXPECT_FLOAT_EQ(jewels[i]->controlX, static_cast<float>(controlX[i])) << i;
            EXPECT_FLOAT_EQ(jewels[i]->controlY, static_cast<float>(controlY[i])) << i;
            // The steps are 1/20, 1/40, 1/60 and 1/80, so each jewel advances more finely than the
            // one before it.
            EXPECT_FLOAT_EQ(jewels[i]->step, 1.0F / static_cast<float>(20 * (i + 1))) << i;
        }
    } else {
        // Both facings expect these same points, so nothing in the larger volley is mirrored by s.
        // The heights are fixed as well and do not depend on how high she hovers.
        EXPECT_EQ((Grachia::Point{orbs[0]->x, orbs[0]->y}), (Grachia::Point{334, 100}));
        EXPECT_EQ((Grachia::Point{orbs[13]->x, orbs[13]->y}), (Grachia::Point{434, 580}));
        EXPECT_EQ((Grachia::Point{orbs[6]->x, orbs[6]->y}), (Grachia::Point{84, 340}));
        // From x 400: -0.8 of -66 is 52; 0.8 of 34 is 27.
        EXPECT_FLOAT_EQ(jewels[0]->controlX, static_cast<float>(g.x + 52));
        EXPECT_FLOAT_EQ(jewels[1]->controlX, static_cast<float>(g.x + 27));
        EXPECT_FLOAT_EQ(jewels[13]->step, 1.0F / 140.0F);
    }
}

INSTANTIATE_TEST_SUITE_P(HpAndFacing, GrachiaVolleyTest,
                         ::testing::Values(VolleyCase{"fourFacingRight", true, 901, 4},
                                           VolleyCase{"fourFacingLeft", false, 2000, 4},
                                           VolleyCase{"pinchAtExactlyFortyFivePercent", true, 900, 14},
                                           VolleyCase{"pinchFacingLeft", false, 1, 14}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LandingCase {
    const char* name;
    // The dividing line is x 384, although the arena's map is 800 wide. 132 and 721 are the limits
    // at which a dash holds her, so they are the outermost places a dashing leap can land her.
    int32_t x;
    bool facingRight;
};

class GrachiaLandingTest : public HeadlessTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(GrachiaLandingTest, SheLandsFacingTheFarSideOfTheRoom)
{
    const LandingCase& c = GetParam();
    for (const int32_t leap : {Grachia::STATE_DASHING_LEAP, Grachia::STATE_STRAIGHT_LEAP}) {
        GrachiaArena arena;
        Grachia& g = arena.boss;
        g.cycle.enter(leap);
        // The counter and the facing are deliberately set wrong, so that the landing itself has to
        // put both right.
        g.cycle.counter = 12;
        g.x = c.x;
        g.facingRight = !c.facingRight;
        g.falling = true;
        g.onLanded();
        EXPECT_EQ(g.bossState(), Grachia::STATE_STAND);
        EXPECT_EQ(g.facingRight, c.facingRight);
        EXPECT_FALSE(g.falling);
        EXPECT_EQ(g.stepCounter(), 0);
        EXPECT_EQ(g.animation, g.standAnimation.get());
        EXPECT_EQ(g.period, 7);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, GrachiaLandingTest,
                         ::testing::Values(LandingCase{"at383Right", 383, true}, LandingCase{"at384Left", 384, false},
                                           LandingCase{"atTheLeftEdge", 132, true},
                                           LandingCase{"atTheRightEdge", 721, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessTest, OnlyTheFallOfALeapEndsIt)
{
    GrachiaArena arena;
    Grachia& g = arena.boss;
    g.cycle.enter(Grachia::STATE_DASHING_LEAP);
    // At x 200 a landing that ended the leap would turn her right, so her still facing left at the
    // end shows that neither call took effect.
    g.x = 200;
    g.facingRight = false;
    g.onLanded();
    EXPECT_EQ(g.bossState(), Grachia::STATE_DASHING_LEAP) << "a landing while rising";
    g.cycle.enter(Grachia::STATE_GROUND_ATTACK);
    g.falling = true;
    g.onLanded();
    EXPECT_EQ(g.bossState(), Grachia::STATE_GROUND_ATTACK);
    EXPECT_FALSE(g.facingRight);
}

TEST_F(HeadlessTest, GrachiaFlinchesOnlyWhileStanding)
{
    for (const int32_t state : {Grachia::STATE_STAND, Grachia::STATE_GROUND_ATTACK, Grachia::STATE_DASHING_LEAP,
                                Grachia::STATE_STRAIGHT_LEAP}) {
        GrachiaArena arena;
        Grachia& g = arena.boss;
        g.cycle.enter(state);
        // This has to come before the blow, because it raises or clears the super armour that
        // decides whether she flinches. The armour does not reduce the damage: 2000 less 100 is
        // 1900 in each state.
        g.fightFrame();
        EXPECT_EQ(g.has(MS_SUPER_ARMOR), state != Grachia::STATE_STAND) << state;
        g.damage(100, 0, 5, -5, 10);
        EXPECT_EQ(g.getHp(), 1900) << state;
        EXPECT_EQ(g.has(MS_DAMAGE), state == Grachia::STATE_STAND) << state;
        EXPECT_TRUE(arena.world.spirits.empty()) << "no spirits";
        int32_t flags = 0;
        EXPECT_TRUE(g.selectAnimation(flags)) << "her own picture stays";
    }
}

TEST_F(HeadlessTest, HerKillingBlowEndsEveryStateAndEverythingSheSent)
{
    for (const int32_t state : {Grachia::STATE_STAND, Grachia::STATE_GROUND_ATTACK, Grachia::STATE_DASHING_LEAP,
                                Grachia::STATE_STRAIGHT_LEAP}) {
        GrachiaArena arena;
        Grachia& g = arena.boss;
        g.facingRight = true;
        headless().random().push(rollDraw(50));
        g.barrage();
        g.batSwarm();
        g.cycle.enter(state);
        // Only the two leaps hover, so the flag is made to match the state and the blow finds her
        // in the middle of it.
        g.hovering = state == Grachia::STATE_DASHING_LEAP || state == Grachia::STATE_STRAIGHT_LEAP;
        g.cycle.counter = 9;
        g.fightFrame();
        // The damage equals what she has left, so reaching exactly 0 must already count as death.
        g.hp = 5;
        g.damage(5, 0, 5, -5, 10);
        EXPECT_EQ(g.bossState(), Grachia::STATE_DEAD) << state;
        EXPECT_TRUE(g.isDead());
        EXPECT_TRUE(g.has(MS_DEAD));
        EXPECT_EQ(g.mode, enemy::MODE_APPROACH);
        EXPECT_TRUE(arena.world.enemyAttacks.empty()) << state;
        EXPECT_EQ(arena.world.slowDivisor, 7) << "the boss's killing blow";
        EXPECT_TRUE(arena.world.spirits.empty());
        g.fightFrame();
        EXPECT_FALSE(g.has(MS_SUPER_ARMOR));
        int32_t flags = 0;
        EXPECT_FALSE(g.selectAnimation(flags)) << "the dead picture is the chooser's";
        // Standing takes 75 updates and the ground attack 120, 195 together, so 200 updates would
        // run past a whole round on the ground if her cycle were still going.
        for (int32_t update = 0; update < 200; ++update) {
            g.approach(g.x + 10, g.y);
        }
        EXPECT_TRUE(arena.world.enemyAttacks.empty()) << "she makes nothing more";
        EXPECT_EQ(g.bossState(), Grachia::STATE_DEAD);
    }
}

// A restart places her again in the middle of whatever she was doing.
TEST_F(HeadlessTest, ARestartDuringAHoverStandsHerAgainWithGravity)
{
    GrachiaArena arena;
    Grachia& g = arena.boss;
    // Facing left makes hoverIn set a dash speed of -15, so both the facing and the speed differ
    // from their starting values and the reset has to restore them.
    g.facingRight = false;
    arena.hoverIn(Grachia::STATE_DASHING_LEAP);
    ASSERT_TRUE(g.gravitySuspended);
    g.hp = 10;
    g.reset();
    EXPECT_EQ(g.bossState(), Grachia::STATE_STAND);
    EXPECT_EQ(g.stepCounter(), 0);
    EXPECT_FALSE(g.hovering);
    EXPECT_FALSE(g.falling);
    EXPECT_FALSE(g.gravitySuspended);
    EXPECT_EQ(g.dashSpeed, 0);
    EXPECT_TRUE(g.facingRight);
    EXPECT_EQ(g.hp, 2000);
}

TEST_F(HeadlessTest, AFailingDrawForHerLeapRaisesTheRandomSourcesException)
{
    GrachiaArena arena;
    Grachia& g = arena.boss;
    g.cycle.enter(Grachia::STATE_GROUND_ATTACK);
    // With 119 updates counted, the next approach is the 120th, the one that draws for the leap
    // and so meets the queued failure.
    g.cycle.counter = 119;
    headless().random().pushFailure();
    // Caught by hand because the message is compared as well as the type. FAIL covers the case
    // where approach returns normally.
    try {
        g.approach(g.x + 10, g.y);
        FAIL() << "no exception";
    } catch (const kolt::excp::Exception& e) {
        EXPECT_EQ(e.getMessage(), kolt::KString(u"乱数生成に失敗しました。"));
    }
}

TEST_F(HeadlessTest, GrachiaLoadsHerPicturesAsHerSheetsAreCut)
{
    GrachiaArena arena;
    FakeWorld& world = arena.world;
    const auto cells = [&world](const char16_t* path) {
        IPicture* picture = world.findTexture(kolt::KString(path));
        // A missing picture gives a pair of zeros, so it shows up as a mismatch printed with its
        // path and not as a null dereference.
        return picture != nullptr ? std::pair{picture->getCellWidth(), picture->getFrameCount()} : std::pair{0, 0};
    };
    using namespace grachia_pictures;
    for (const char16_t* sheet : {STAND, JUMP, ATTACK, MAGIC}) {
        EXPECT_EQ(cells(sheet), (std::pair{128, 2})) << kolt::KString(sheet).toUtf8();
    }
    EXPECT_EQ(cells(PLASMA_DARK_SPARK), (std::pair{64, 16}));
    EXPECT_EQ(cells(BAT), (std::pair{32, 6}));
    // Pictures loaded without cutting have a frame count of -1, and in the fake world a cell width
    // of 64. DAMAGE is therefore 64 wide here, though the generated set holds it at 128.
    for (const char16_t* single : {DAMAGE, SLASH_DARK_SPARK, JEWEL_DEATH, SCYTHE, ALBTRAUM}) {
        EXPECT_EQ(cells(single), (std::pair{64, -1})) << kolt::KString(single).toUtf8();
    }
    EXPECT_NE(arena.boss.slashDarkSpark, nullptr);
    EXPECT_NE(arena.boss.plasmaDarkSpark, nullptr);
    EXPECT_NE(arena.boss.albtraumAnimation, nullptr);
    EXPECT_NE(arena.boss.batTexture, nullptr);
    EXPECT_NE(arena.boss.scytheTexture, nullptr);
    EXPECT_NE(arena.boss.jewelDeathTexture, nullptr);
}

}  // namespace
}  // namespace morva::test
