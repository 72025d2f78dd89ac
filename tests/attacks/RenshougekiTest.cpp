/*
 * Checks a straight, fast player attack that carries three boxes and is used up by its first hit.
 * The plain tests look at the values setup gives and at a flight in a fake world, while the tests
 * on HeadlessTest put the rush into a real world rig to see how it meets enemies and enemy
 * attacks. The helper rush calls setup first and then replaces some of its values. World tests
 * hand the attack over to the world and from then on judge it by the size of the world's lists.
 */
#include "action/obj/AttackAttribute.h"
#include "enemies/attacks/Renshougeki.h"
#include "tests/action/WorldDoubles.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// The rush as skill N releases it.
std::unique_ptr<Renshougeki> rush(bool right, IPicture* picture, IObjectWorld* world, int32_t x, int32_t y = 100)
{
    auto made = std::make_unique<Renshougeki>();
    // Has to come before the assignments below: setup writes a knock-back of (10, 0), which would
    // overwrite the values given here.
    made->setup(right);
    made->setTexture(picture);
    made->owner = world;
    made->x = x;
    made->y = y;
    made->power = 16;
    made->knockbackX = 0;
    made->knockbackY = -1;
    made->stunFrames = 0;
    return made;
}

TEST(RenshougekiTest, SetupGivesTheFlightAndTheThreeBoxes)
{
    // The boxes are the same for both facings. Setup does not mirror them; that happens when a hit
    // is checked, as the next test shows.
    for (const bool right : {false, true}) {
        Renshougeki r;
        r.setup(right);
        EXPECT_EQ(r.kind, KIND_PLAYER_ATTACK);
        EXPECT_EQ(r.facingRight, right);
        EXPECT_FALSE(r.persistent);
        EXPECT_EQ(r.attribute, ATTRIBUTE_1);
        EXPECT_FLOAT_EQ(r.vx, right ? 20.0F : -20.0F);
        EXPECT_FLOAT_EQ(r.vy, 0.0F);
        EXPECT_EQ(r.knockbackX, 10);
        EXPECT_EQ(r.knockbackY, 0);
        EXPECT_EQ(r.period, 5);
        ASSERT_EQ(r.hitRects.size(), 3U);
        const HitRect expected[] = {{4, -19, -20, 20, -17, 17}, {-18, 5, -10, 10, -21, 21}, {17, 35, -37, 37, -7, 7}};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(r.hitRects[i].offsetX, expected[i].offsetX) << i;
            EXPECT_EQ(r.hitRects[i].offsetY, expected[i].offsetY) << i;
            EXPECT_EQ(r.hitRects[i].left, expected[i].left) << i;
            EXPECT_EQ(r.hitRects[i].right, expected[i].right) << i;
            EXPECT_EQ(r.hitRects[i].top, expected[i].top) << i;
            EXPECT_EQ(r.hitRects[i].bottom, expected[i].bottom) << i;
        }
    }
}

// A point 18 px behind a left-facing rush at the height of its body box:
// only the body box, mirrored, reaches it when the rush faces right.
TEST(RenshougekiTest, FacingRightMirrorsWhereTheBoxesSit)
{
    // With its box the point covers x 317 to 319 and y 104 to 106. Facing left, the body box sits
    // at 300 - 18 and spans x 272 to 292, a miss; facing right it sits at 300 + 18 and spans 308
    // to 328, a hit. The other two boxes span y 64 to 98 and 128 to 142, so they pass above and
    // below it either way.
    StillAttack point(KIND_ENEMY_ATTACK, 318, 105, false);
    point.setHitRect(0, 0, -1, 1, -1, 1);
    Renshougeki left;
    left.setup(false);
    left.x = 300;
    left.y = 100;
    Renshougeki right;
    right.setup(true);
    right.x = 300;
    right.y = 100;
    EXPECT_FALSE(left.checkHit(point));
    EXPECT_TRUE(right.checkHit(point));
}

struct FlightCase {
    bool right;
    int32_t startX;
    int32_t lastUpdate;  // the one that finds it outside the room
    int32_t lastX;
};

class RenshougekiFlightTest : public testing::TestWithParam<FlightCase> {};

TEST_P(RenshougekiFlightTest, FliesTwentyAnUpdateUntilItLeavesTheRoom)
{
    const FlightCase& c = GetParam();
    FakeWorld world;  // 640 x 480, a cell of 64 beyond the edge still inside
    FakePicture picture(64, 64, 4);
    auto r = rush(c.right, &picture, &world, c.startX);
    const std::vector<AttackStep> steps = traceAttack(*r);
    // Checked before the loop, because the loop expects the finishing update to be the last one
    // recorded.
    ASSERT_EQ(static_cast<int32_t>(steps.size()), c.lastUpdate);
    for (size_t i = 0; i < steps.size(); ++i) {
        const int32_t u = static_cast<int32_t>(i) + 1;
        EXPECT_EQ(steps[i].x, c.startX + (c.right ? 20 : -20) * u) << "update " << u;
        EXPECT_EQ(steps[i].y, 100) << "no gravity";
        EXPECT_EQ(steps[i].finished, u == c.lastUpdate);
    }
    EXPECT_EQ(steps.back().x, c.lastX);
}

// To the right, update 30 stands at 700, still within 640 + 64, and update 31 at 720 is outside.
// To the left there is no such margin: update 5 at x 0 is inside and update 6 at -20 ends it.
INSTANTIATE_TEST_SUITE_P(Facings, RenshougekiFlightTest,
                         testing::Values(FlightCase{true, 100, 31, 720}, FlightCase{false, 100, 6, -20}), RowName{});

TEST(RenshougekiTest, AnimatesEveryFifthUpdate)
{
    FakeWorld world;
    FakePicture picture(64, 64, 4);
    auto r = rush(true, &picture, &world, 100);
    const std::vector<AttackStep> steps = traceAttack(*r, 11);
    // Updates 4, 5 and 10: with a period of 5 the frame changes on the fifth update itself, not on
    // the one after.
    EXPECT_EQ(steps[3].frame, 0);
    EXPECT_EQ(steps[4].frame, 1);
    EXPECT_EQ(steps[9].frame, 2);
}

class RenshougekiInTheWorldTest : public HeadlessTest {
protected:
    WorldRig rig;
    FakePicture picture{64, 64, 4};
};

TEST_F(RenshougekiInTheWorldTest, VanishesAtItsFirstHitOnAnEnemy)
{
    TestEnemy* enemy = rig.activeEnemy(300, 100);
    enemy->frozen = true;
    rig.world.addAttack(rush(true, &picture, &rig.world, 200));
    // The farthest box edge lies 18 + 10 = 28 px ahead of x. Update 3 brings x to 260 and that
    // edge to 288, short of the enemy at 300; update 4 brings it to 308.
    for (int32_t u = 1; u <= 3; ++u) {
        rig.world.update(nullptr);
        ASSERT_EQ(rig.world.playerAttackList.size(), 1U) << "update " << u;
    }
    rig.world.update(nullptr);  // at x 280 its boxes reach the enemy
    EXPECT_TRUE(rig.world.playerAttackList.empty());
    EXPECT_EQ(enemy->hp, 100 - 16);
}

// What is left after one meeting; the rush has attribute 1 in all rows, so only the enemy attack's
// attribute varies.
struct RushCancelCase {
    int32_t enemyAttribute;
    bool rushStays;
    bool enemyAttackStays;
};

// HeadlessTest is already a test class, so the parameter comes from the interface alone;
// TestWithParam would bring in a second test base.
class RenshougekiCancelTest : public HeadlessTest, public testing::WithParamInterface<RushCancelCase> {
protected:
    WorldRig rig;
    FakePicture picture{64, 64, 4};
};

TEST_P(RenshougekiCancelTest, MeetsEnemyAttacksByAttribute)
{
    const RushCancelCase& c = GetParam();
    rig.world.addAttack(rush(true, &picture, &rig.world, 300));
    auto enemyAttack = std::make_unique<StillAttack>(KIND_ENEMY_ATTACK, 300, 100, true);
    enemyAttack->attribute = c.enemyAttribute;
    enemyAttack->owner = &rig.world;
    rig.world.addAttack(std::move(enemyAttack));
    // Called directly instead of a whole world update, so the rush has not moved from the spot
    // where both attacks were placed.
    rig.world.checkAttacks();
    EXPECT_EQ(rig.world.playerAttackList.size(), c.rushStays ? 1U : 0U);
    EXPECT_EQ(rig.world.enemyAttackList.size(), c.enemyAttackStays ? 1U : 0U);
}

// The rows cover the four outcomes seen from the rush: 1 removes both, 4 and 4096 remove only the
// rush, 2 and 16 let the two pass each other.
INSTANTIATE_TEST_SUITE_P(Attributes, RenshougekiCancelTest,
                         testing::Values(RushCancelCase{1, false, false}, RushCancelCase{2, true, true},
                                         RushCancelCase{4, false, true}, RushCancelCase{4096, false, true},
                                         RushCancelCase{16, true, true}),
                         RowName{});

}  // namespace
}  // namespace morva::test
