/*
 * Drives a DummyFlower update by update in a StationaryWorld, against a player position each test
 * chooses, and checks its cycle from dormant through waking and waiting to the swing that throws a
 * RollBullet. The tests watch the flower's mode and the world's enemyAttacks list; until() finds
 * the update of a mode change and lastBlade() the newest blade. The first two tests go through the
 * waking, while the others set MODE_WAIT and noticed by hand to begin at the first swing. Two
 * parameterized suites repeat the pace of the swing and the values of the blade over difficulty
 * levels.
 */
#include "action/obj/MotionState.h"
#include "enemies/attacks/RollBullet.h"
#include "enemies/ordinary/DummyFlower.h"
#include "tests/enemies/StationaryWorld.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using morva::action::obj::enemy::DummyFlower;
using enemy::MODE_ATTACK;
using enemy::MODE_IDLE;
using enemy::MODE_WAIT;

constexpr int32_t FLOWER_X = 300;
constexpr int32_t FLOWER_Y = 550;  // standing on the floor at 576

class DummyFlowerTest : public HeadlessTest {
protected:
    std::unique_ptr<DummyFlower> flower(int32_t level = LEVEL_NORMAL)
    {
        auto f = std::make_unique<DummyFlower>(level);
        world.place(*f, FLOWER_X, FLOWER_Y);
        return f;
    }
    // Updates until the flower's mode is `mode` (that update's number), or -1.
    int32_t until(DummyFlower& f, int32_t mode, int32_t targetX, int32_t targetY, int32_t limit = 300)
    {
        // The step comes before the look, so a flower already in the mode still takes one update,
        // and a result of 1 means the mode held after the very next one.
        for (int32_t update = 1; update <= limit; ++update) {
            world.step(f, targetX, targetY);
            if (f.mode == mode) {
                return update;
            }
        }
        return -1;
    }
    RollBullet* lastBlade() const
    {
        // Null both when the list is empty and when the newest attack is not a RollBullet. The
        // world keeps the blade, so the pointer is good only while its entry stays in the list.
        return world.enemyAttacks.empty() ? nullptr : dynamic_cast<RollBullet*>(world.enemyAttacks.back().get());
    }

    StationaryWorld world;
};

TEST_F(DummyFlowerTest, ItStaysDormantUntilThePlayerIsWithinThreeHundredFifty)
{
    auto f = flower();
    for (int32_t update = 0; update < 100; ++update) {
        // Each step is one too far on one axis and level with the flower on the other, so a check
        // of a single axis would wake it here.
        world.step(*f, FLOWER_X + 351, FLOWER_Y);
        world.step(*f, FLOWER_X, FLOWER_Y - 351);
    }
    EXPECT_FALSE(f->noticed);
    EXPECT_EQ(f->animation, f->dormantAnimation.get());
    // Exactly 350 on both axes is still near enough, though the straight distance is about 495:
    // the range is a square, not a circle.
    world.step(*f, FLOWER_X - 350, FLOWER_Y - 350);
    EXPECT_TRUE(f->noticed);
    EXPECT_EQ(f->animation, f->walkAnimation.get());
    EXPECT_EQ(f->period, 3);
    EXPECT_TRUE(world.enemyAttacks.empty());
}

TEST_F(DummyFlowerTest, WokenItWaitsThenThrowsOneBladeOnTheTwentyFourthCountOfItsSwing)
{
    auto f = flower();
    // Fourteen waking frames at three updates each, then waiting at its pace.
    const int32_t woken = until(*f, MODE_WAIT, FLOWER_X + 300, FLOWER_Y);
    // Fourteen frames of three updates make 42; the bounds leave a little room around that.
    EXPECT_GE(woken, 40);
    EXPECT_LE(woken, 43);
    EXPECT_EQ(f->period, 30);
    // Out of its search range it only waits.
    for (int32_t update = 0; update < 50; ++update) {
        world.step(*f, FLOWER_X + 300, FLOWER_Y);
    }
    EXPECT_EQ(f->mode, MODE_WAIT);
    EXPECT_TRUE(world.enemyAttacks.empty());
    // At 300 the player was near enough to wake it but not to be attacked; at 250 the swing starts
    // on the next update, so the search limit lies between the two.
    ASSERT_EQ(until(*f, MODE_ATTACK, FLOWER_X + 250, FLOWER_Y), 1);
    EXPECT_TRUE(f->facingRight);
    EXPECT_TRUE(f->has(MS_ATTACK));
    EXPECT_EQ(f->period, 2);
    int32_t thrown = -1;
    for (int32_t update = 1; update <= 30 && thrown < 0; ++update) {
        world.step(*f, FLOWER_X + 250, FLOWER_Y);
        if (!world.enemyAttacks.empty()) {
            thrown = update;
        }
    }
    // The update that entered MODE_ATTACK is not counted, so a swing begun at update s throws at s
    // + 24, the same offset the cycle test uses.
    EXPECT_EQ(thrown, 24);
    EXPECT_EQ(world.enemyAttacks.size(), 1U);
}

struct CycleCase {
    int32_t level;
    int32_t bladeInterval;
    bool persistent;
    // For example, 25 updates, a hold of 120 + 1 and 1 more make 147; holds of 60 and 30 make 87
    // and 57.
    int32_t swingUpdates;  // from one swing's start to the next
};

class FlowerCycleTest : public DummyFlowerTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(FlowerCycleTest, EachSwingThrowsABladeOfTheLevelAndTheHoldSetsThePace)
{
    auto f = flower(GetParam().level);
    f->mode = MODE_WAIT;
    f->noticed = true;
    std::vector<int32_t> starts;
    std::vector<RollBullet*> blades;
    int32_t previousMode = f->mode;
    for (int32_t update = 1; update <= 400; ++update) {
        const size_t before = world.enemyAttacks.size();
        world.step(*f, FLOWER_X - 100, FLOWER_Y + 40);
        // Only the change into MODE_ATTACK is a start; the updates that stay in it belong to the
        // same swing.
        if (f->mode == MODE_ATTACK && previousMode != MODE_ATTACK) {
            starts.push_back(update);
        }
        if (world.enemyAttacks.size() > before) {
            blades.push_back(lastBlade());
        }
        previousMode = f->mode;
        // The blades fly away to the left; only the count matters here.
        world.enemyAttacks.clear();
    }
    ASSERT_GE(starts.size(), 3U);
    EXPECT_EQ(starts[1] - starts[0], GetParam().swingUpdates);
    EXPECT_EQ(starts[2] - starts[1], GetParam().swingUpdates);
    // One blade a swing, 24 updates into it.
    const auto thrown = std::count_if(starts.begin(), starts.end(), [](int32_t start) { return start + 24 <= 400; });
    // Swings begun too late to throw are left out. With 57 updates a swing and a first start at 1,
    // the eighth start falls at 400 and would throw at 424, so eight starts give seven blades.
    EXPECT_EQ(static_cast<std::ptrdiff_t>(blades.size()), thrown);
}

// The last frame shows after 25 updates; the hold runs holdFrames + 1 more,
// and the next swing starts in the update after.
INSTANTIATE_TEST_SUITE_P(Levels, FlowerCycleTest,
                         ::testing::Values(CycleCase{LEVEL_EASY, -1, false, 147}, CycleCase{LEVEL_NORMAL, 5, true, 87},
                                           CycleCase{LEVEL_NIGHTMARE, 0, true, 57}),
                         RowName());

struct BladeCase {
    int32_t level;
    int32_t hitInterval;
    bool persistent;
};

class FlowerBladeTest : public DummyFlowerTest, public ::testing::WithParamInterface<BladeCase> {};

TEST_P(FlowerBladeTest, TheBladeLeavesBesideTheFlowerAimedBelowThePlayer)
{
    auto f = flower(GetParam().level);
    f->mode = MODE_WAIT;
    f->noticed = true;
    RollBullet* blade = nullptr;
    // The loop ends on the update that makes the blade, so the checks below see it where it was
    // launched.
    for (int32_t update = 1; update <= 40 && blade == nullptr; ++update) {
        f->think(FLOWER_X - 200, FLOWER_Y - 20);
        ObjectSteps::updateChara(*f);
        blade = lastBlade();
    }
    ASSERT_NE(blade, nullptr);
    EXPECT_FALSE(f->facingRight);
    EXPECT_EQ(blade->x, FLOWER_X - 15);
    EXPECT_EQ(blade->y, FLOWER_Y + 15);
    EXPECT_FALSE(blade->facingRight);
    EXPECT_FALSE(blade->spinRight);
    EXPECT_EQ(blade->hitInterval, GetParam().hitInterval);
    EXPECT_EQ(blade->persistent, GetParam().persistent);
    EXPECT_EQ(blade->power, 5);
    EXPECT_EQ(blade->knockbackX, 10);
    EXPECT_EQ(blade->knockbackY, -1);
    EXPECT_EQ(blade->stunFrames, 1);
    EXPECT_EQ(blade->kind, KIND_ENEMY_ATTACK);
    ASSERT_EQ(blade->hitRects.size(), 1U);
    EXPECT_EQ(blade->hitRects[0].right, 8);
    EXPECT_EQ(blade->currentPicture(), f->bladeAnimation->getPicture());
    EXPECT_EQ(blade->sparkTexture, f->sparkAnimation->getPicture());
    // From (285, 565) toward (100, 550): 185 left, 15 up, at 7.
    EXPECT_EQ(whole(blade->bulletVx), -6);
    // The parts are about -6.98 and -0.57, and whole() cuts toward zero, hence -6 and 0 rather
    // than -7 and -1. The sum of squares below checks the full speed, 7 * 7 = 49.
    EXPECT_EQ(whole(blade->bulletVy), 0);
    EXPECT_NEAR(blade->bulletVx * blade->bulletVx + blade->bulletVy * blade->bulletVy, 49.0F, 0.01F);
}

INSTANTIATE_TEST_SUITE_P(Levels, FlowerBladeTest,
                         ::testing::Values(BladeCase{LEVEL_ONE_HIT, -1, false}, BladeCase{LEVEL_EASY, -1, false},
                                           BladeCase{LEVEL_NORMAL, 5, true}, BladeCase{LEVEL_HARD, 2, true},
                                           BladeCase{LEVEL_NIGHTMARE, 0, true}),
                         RowName());

TEST_F(DummyFlowerTest, AHitBeforeTheThrowSendsItBackToWaitingWithoutABlade)
{
    auto f = flower();
    f->mode = MODE_WAIT;
    f->noticed = true;
    ASSERT_EQ(until(*f, MODE_ATTACK, FLOWER_X + 100, FLOWER_Y), 1);
    // Ten updates in, the swing is still short of the 24 it needs to throw.
    for (int32_t update = 0; update < 10; ++update) {
        world.step(*f, FLOWER_X + 100, FLOWER_Y);
    }
    f->damage(20, FLOWER_X - 50, 15, -8, 20);
    EXPECT_EQ(f->mode, MODE_WAIT);
    EXPECT_FALSE(f->has(MS_ATTACK));
    // These bring the total to 30, past the point where an unbroken swing would have thrown.
    for (int32_t update = 0; update < 20; ++update) {
        world.step(*f, FLOWER_X + 100, FLOWER_Y);
    }
    EXPECT_TRUE(world.enemyAttacks.empty());
    EXPECT_EQ(f->x, FLOWER_X);
    EXPECT_EQ(f->y, FLOWER_Y);
    EXPECT_EQ(f->hp, 180);
    // It recovers from the stun on its floor and swings again.
    EXPECT_GT(until(*f, MODE_ATTACK, FLOWER_X + 100, FLOWER_Y), 0);
    EXPECT_FALSE(f->has(MS_DAMAGE));
}

}  // namespace
}  // namespace morva::test
