#include "action/obj/AttackAttribute.h"
#include "enemies/attacks/HellFire.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// A fire ball as the casters make it: placed at its start point, with its
// box, its picture and its facing.
std::unique_ptr<HellFire> fireBall(FakeWorld& world, Animation& picture, int32_t delay, int32_t angle, float speed,
                                   bool facingRight = true)
{
    auto ball = std::make_unique<HellFire>(delay, angle, speed);
    ball->owner = &world;
    ball->facingRight = facingRight;
    ball->x = ball->startX = 300;
    ball->y = ball->startY = 300;
    ball->setHitRect(-5, 0, -15, 15, -6, 6);
    ball->secondRect = ball->hitRects.front();
    ball->setAnimation(&picture);
    return ball;
}

class HellFireTest : public ::testing::Test {
protected:
    FakeWorld world;
    FakePicture sheet{64, 32, 2};
    Animation picture{&sheet};
};

TEST_F(HellFireTest, StartsWaitingHarmlessAsASingleUseEnemyAttack)
{
    auto ball = fireBall(world, picture, 0, 0, 6.0F);
    EXPECT_EQ(ball->kind, KIND_ENEMY_ATTACK);
    EXPECT_EQ(ball->attribute, ATTRIBUTE_16);
    EXPECT_FALSE(ball->persistent);
    EXPECT_EQ(ball->motionFlags, MS_INVINCIBLE);
    EXPECT_EQ(ball->flightCounter, 0);
}

struct Flight {
    const char* name;
    int32_t delay;
    int32_t angle;
    float speed;
};

class HellFireFlightTest : public HellFireTest, public ::testing::WithParamInterface<Flight> {};

// The delay counts from 0, so with delay d the flight begins in update d + 1
// and the ball first moves in update d + 2; every point lies on the line
// from the start point, worked out from it afresh.
TEST_P(HellFireFlightTest, WaitsItsDelayThenFliesAStraightLineFromItsStart)
{
    const Flight& f = GetParam();
    world.mapWidth = 2000;
    world.mapHeight = 2000;
    auto ball = fireBall(world, picture, f.delay, f.angle, f.speed);
    ball->x = ball->startX = 1000;
    const auto steps = traceAttack(*ball, f.delay + 40);
    ASSERT_EQ(steps.size(), static_cast<size_t>(f.delay + 40));
    const float radians = static_cast<float>(f.angle * 3.14159265358979323846 / 180.0);
    const float vx = std::cos(radians) * f.speed;
    const float vy = std::sin(radians) * f.speed;
    for (int32_t update = 1; update <= f.delay + 40; ++update) {
        const AttackStep& s = steps[static_cast<size_t>(update - 1)];
        if (update <= f.delay) {
            EXPECT_EQ(s.flags, MS_INVINCIBLE) << update;
            EXPECT_EQ(s.x, 1000) << update;
            continue;
        }
        const int32_t t = update - f.delay - 1;
        EXPECT_EQ(s.flags, MS_MOVE) << update;
        EXPECT_EQ(s.x, 1000 + static_cast<int32_t>(vx * static_cast<float>(t))) << update;
        EXPECT_EQ(s.y, 300 + static_cast<int32_t>(vy * static_cast<float>(t))) << update;
    }
    EXPECT_EQ(hittingUpdates(steps).front(), f.delay + 1) << "harmless only while it waits";
}

INSTANTIATE_TEST_SUITE_P(Angles, HellFireFlightTest,
                         ::testing::Values(Flight{"right", 0, 0, 6.0F}, Flight{"leftDelayed", 10, 180, 9.0F},
                                           Flight{"downSlow", 20, 90, 4.0F}, Flight{"upByANegativeAngle", 0, -90, 5.0F},
                                           Flight{"slanted", 3, 30, 7.5F}),
                         RowName());

// Facing left the ball flies at exactly minus the speed, and the tiny
// vertical speed left by rounding never takes it off its row.
TEST_F(HellFireTest, ABallFlyingLeftKeepsItsRow)
{
    auto ball = fireBall(world, picture, 0, 180, 6.0F, false);
    EXPECT_EQ(ball->velocityX, -6.0F);
    world.mapWidth = 100000;
    for (const AttackStep& s : traceAttack(*ball, 200)) {
        EXPECT_EQ(s.y, 300);
    }
}

TEST_F(HellFireTest, LeavingTheRoomFinishesIt)
{
    auto ball = fireBall(world, picture, 0, 0, 8.0F);
    const auto steps = traceAttack(*ball);
    ASSERT_TRUE(steps.back().finished);
    // The room is 640 wide and the picture's cell 64 counts as inside.
    EXPECT_GT(steps.back().x, 640 + 64);
    EXPECT_LE(steps[steps.size() - 2].x, 640 + 64);
}

TEST_F(HellFireTest, DrawsItsFrameAtOnceFacingItsWayInBothPhases)
{
    auto ball = fireBall(world, picture, 5, 180, 6.0F, false);
    ball->drawMode = DRAW_ADD;
    picture.setAlpha(80);
    for (int32_t phase = 0; phase < 2; ++phase) {
        bool drew = false;
        const auto drawn = drawnBy(*ball, &drew);
        EXPECT_TRUE(drew);
        ASSERT_EQ(drawn.size(), 1U);
        EXPECT_TRUE(drawn[0].atOnce);
        EXPECT_FALSE(drawn[0].flipX);
        EXPECT_EQ(drawn[0].alpha, 255);
        EXPECT_EQ(drawn[0].scaleX, 1.0F);
        EXPECT_EQ(drawn[0].angle, 0);
        traceAttack(*ball, 6);
    }
    EXPECT_EQ(ball->motionFlags, MS_MOVE);
    HellFire bare(0, 0, 1.0F);
    bool drew = true;
    EXPECT_TRUE(drawnBy(bare, &drew).empty());
    EXPECT_FALSE(drew);
}

}  // namespace
}  // namespace morva::test
