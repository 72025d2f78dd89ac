/*
 * Checks a spinning blade that flies straight toward the point it was aimed at, in whole pixels
 * per update. The fixture's blade helper sets position, facing and box and then aims, since the
 * speed depends on where the blade stands at that moment. The tests follow position, spin angle
 * and hitting updates over a number of steps, and one gives the fake world a map so the flight
 * meets a wall. Record i of a trace holds update i + 1.
 */
#include "action/obj/MotionState.h"
#include "enemies/attacks/RollBullet.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;

class RollBulletTest : public HeadlessTest {
protected:
    // A blade at (300, 200) with the flower's box, aimed as the flower aims.
    std::unique_ptr<RollBullet> blade(int32_t hitInterval, bool right, int32_t targetX, int32_t targetY,
                                      float speed = 7.0F)
    {
        auto b = std::make_unique<RollBullet>(hitInterval);
        b->owner = &world;
        b->x = 300;
        b->y = 200;
        b->facingRight = right;
        b->setHitRect(0, 0, -8, 8, -8, 8);
        b->setAnimation(&shown);
        // Aiming comes last because it works from the position set above. A test that moves the
        // blade afterwards has to aim again.
        b->aim(targetX, targetY, speed);
        return b;
    }

    FakeWorld world;
    // Declared before the animation, whose initialiser takes its address.
    FakePicture cutter{32, 32, -1};
    Animation shown{&cutter};
};

TEST_F(RollBulletTest, AimedStraightDownItFallsSevenAnUpdateWithoutDrifting)
{
    auto b = blade(-1, false, 300, 400);
    // Only the whole part is compared, so a tiny rounding rest in the sideways speed does not
    // matter.
    EXPECT_EQ(whole(b->bulletVx), 0);
    EXPECT_FLOAT_EQ(b->bulletVy, 7.0F);
    const auto steps = traceAttack(*b, 10);
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].x, 300) << i;
        EXPECT_EQ(steps[i].y, 200 + 7 * static_cast<int32_t>(i + 1)) << i;
    }
}

TEST_F(RollBulletTest, AComponentBelowOnePixelNeverMovesThatAxis)
{
    // The fraction is dropped anew each update and not saved up; if it were, 30 updates at 0.9
    // would have moved the blade 27 px.
    auto b = blade(-1, true, 400, 200, 0.9F);
    EXPECT_FLOAT_EQ(b->bulletVx, 0.9F);
    const auto steps = traceAttack(*b, 30);
    EXPECT_EQ(steps.size(), 30U);
    EXPECT_EQ(steps.back().x, 300);
    EXPECT_EQ(steps.back().y, 200);
    // A diagonal shot keeps only the whole parts of its components.
    auto diagonal = blade(-1, true, 400, 300, 10.0F);
    // At 45 degrees a speed of 10 gives about 7.07 on each axis, of which 7 count.
    const auto moved = traceAttack(*diagonal, 3);
    EXPECT_EQ(moved[2].x, 300 + 3 * 7);
    EXPECT_EQ(moved[2].y, 200 + 3 * 7);
}

TEST_F(RollBulletTest, TheSpinStepsThirtySixDegreesWrappingAsItsDirectionSays)
{
    auto left = blade(-1, false, 300, 400);
    auto right = blade(-1, true, 300, 400);
    EXPECT_EQ(left->spinAngle, 0);
    std::vector<int32_t> leftAngles;
    std::vector<int32_t> rightAngles;
    for (int32_t update = 0; update < 11; ++update) {
        left->updateAttack();
        right->updateAttack();
        leftAngles.push_back(left->spinAngle);
        rightAngles.push_back(right->spinAngle);
    }
    // Going left, a result below zero is set to 359, not taken modulo 360: 0 - 36 becomes 359 and
    // not 324, and later 35 - 36 becomes 359 again. Going right, 324 + 36 = 360 becomes 0. Both
    // repeat after ten updates.
    EXPECT_EQ(leftAngles, (std::vector<int32_t>{359, 323, 287, 251, 215, 179, 143, 107, 71, 35, 359}));
    EXPECT_EQ(rightAngles, (std::vector<int32_t>{36, 72, 108, 144, 180, 216, 252, 288, 324, 0, 36}));
}

struct IntervalCase {
    int32_t hitInterval;
    bool persistent;
    std::vector<int32_t> hitting;  // of the first twelve updates
};

class RollBulletIntervalTest : public RollBulletTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(RollBulletIntervalTest, TheIntervalSetsTheBeatAndWhetherAHitUsesTheBladeUp)
{
    // Aimed at its own position with speed 0, the blade stays put and only the beat is left to
    // measure.
    auto b = blade(GetParam().hitInterval, true, 300, 200, 0.0F);
    EXPECT_EQ(b->persistent, GetParam().persistent);
    EXPECT_EQ(hittingUpdates(traceAttack(*b, 12)), GetParam().hitting);
}

// From 0 up the beat is the interval plus one: 5 hits on updates 6 and 12, 2 on every third, 0 on
// every one. The -1 row also hits on every update, but a hit uses the blade up.
INSTANTIATE_TEST_SUITE_P(
    Levels, RollBulletIntervalTest,
    ::testing::Values(IntervalCase{-1, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                      IntervalCase{5, true, {6, 12}}, IntervalCase{2, true, {3, 6, 9, 12}},
                      IntervalCase{0, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}),
    RowName());

TEST_F(RollBulletTest, ItEndsInTheUpdateItsCentreEntersAWall)
{
    // Ten columns by eight rows of 32 px give the 320 x 256 set below, and the wall row starts at
    // 7 * 32 = 224.
    world.map = roomFromArt({"..........", "..........", "..........", "..........", "..........",
                             "..........", "..........", "##########"});
    world.mapWidth = 320;
    world.mapHeight = 256;
    auto b = blade(-1, false, 300, 400);
    b->x = 100;
    b->y = 100;
    b->aim(100, 400, 7.0F);
    // From y 100 at 7 px an update, update 17 reaches 219 and update 18 reaches 226, inside the
    // wall. The 40 is only an upper bound.
    const auto steps = traceAttack(*b, 40);
    ASSERT_TRUE(steps.back().finished);
    EXPECT_GE(steps.back().y, 224);
    EXPECT_LT(steps[steps.size() - 2].y, 224);
}

TEST_F(RollBulletTest, ItIsDrawnAtOnceAtItsSpinFlippedWhenSpinningRight)
{
    auto b = blade(-1, true, 300, 400);
    b->updateAttack();
    // Unlike the real position of (300, 207), so the x checked below proves that drawing uses the
    // shown one.
    b->showX = 40;
    b->showY = 50;
    bool drew = false;
    const auto drawn = drawnBy(*b, &drew);
    EXPECT_TRUE(drew);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_TRUE(drawn[0].atOnce);
    EXPECT_TRUE(drawn[0].flipX);
    EXPECT_EQ(drawn[0].angle, 36);
    EXPECT_EQ(drawn[0].x, 40);
    // A blade that was never given an animation draws nothing and answers false; the flag still
    // holds true from the draw before.
    RollBullet bare(-1);
    EXPECT_TRUE(drawnBy(bare, &drew).empty());
    EXPECT_FALSE(drew);
}

}  // namespace
}  // namespace morva::test
