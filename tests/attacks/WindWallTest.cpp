/*
 * Checks a WindWall from start to end: it waits hidden, rises 2 pixels an update once its delay is
 * reached, hits on two updates in four and finishes on its 100th. The helper sets place and power
 * first and calls start last, since start fills in the box and the blow and must leave the power
 * alone. The tests then trace the wall or look at what it draws.
 */
#include "action/obj/AttackAttribute.h"
#include "enemies/attacks/WindWall.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;

std::unique_ptr<WindWall> wall(int32_t riseDelay, IPicture* picture, IObjectWorld* world)
{
    auto made = std::make_unique<WindWall>(KIND_PLAYER_ATTACK, riseDelay);
    made->owner = world;
    made->setTexture(picture);
    made->x = 220;
    made->y = 400;
    made->power = 2;
    made->start();
    return made;
}

TEST(WindWallTest, StartGivesItsBoxAndBlow)
{
    FakeWorld world;
    FakePicture sheet(128, 128, 3);
    auto w = wall(28, &sheet, &world);
    EXPECT_TRUE(w->persistent);
    EXPECT_EQ(w->attribute, ATTRIBUTE_64);
    EXPECT_EQ(w->motionFlags, MS_INVINCIBLE);
    ASSERT_EQ(w->hitRects.size(), 1U);
    EXPECT_EQ(w->hitRects[0].left, -70);
    EXPECT_EQ(w->hitRects[0].right, 70);
    EXPECT_EQ(w->hitRects[0].top, -20);
    EXPECT_EQ(w->hitRects[0].bottom, 20);
    EXPECT_EQ(w->secondRect.right, 70);
    EXPECT_EQ(w->secondRect.bottom, 20);
    EXPECT_EQ(w->knockbackX, 0);
    EXPECT_EQ(w->knockbackY, -20);
    EXPECT_EQ(w->stunFrames, 3);
    EXPECT_EQ(w->power, 2) << "the maker's power stays";
}

struct RiseCase {
    int32_t riseDelay;
    int32_t risingUpdates;
};

class WindWallRiseTest : public testing::TestWithParam<RiseCase> {};

TEST_P(WindWallRiseTest, RisesFromItsDelayToItsHundredthUpdateHittingTwoInFour)
{
    const RiseCase& c = GetParam();
    FakeWorld world;
    FakePicture sheet(128, 128, 3);
    auto w = wall(c.riseDelay, &sheet, &world);
    const std::vector<AttackStep> steps = traceAttack(*w);
    ASSERT_EQ(steps.size(), 100U);
    EXPECT_TRUE(steps.back().finished);
    int32_t rising = 0;
    std::vector<int32_t> expectedHits;
    for (int32_t u = 1; u <= 100; ++u) {
        const AttackStep& s = steps[u - 1];
        // A delay of 0 gives the same as 1, 100 rising updates; 28 gives 100 - 28 + 1 = 73 and a
        // last y of 400 - 146 = 254.
        const bool risen = u >= c.riseDelay;
        EXPECT_EQ(s.flags, risen ? MS_STAND : MS_INVINCIBLE) << "update " << u;
        rising += risen ? 1 : 0;
        EXPECT_EQ(s.y, 400 - 2 * rising) << "update " << u;
        // Update 100 would be on the beat, 100 % 4 being 0, but it ends the wall and does not hit.
        // A delay of 30 misses the pair 28 and 29, so its first hit is on 32.
        if (risen && u < 100 && (u % 4 == 0 || u % 4 == 1)) {
            expectedHits.push_back(u);
        }
    }
    EXPECT_EQ(rising, c.risingUpdates);
    EXPECT_EQ(steps.back().y, 400 - 2 * c.risingUpdates);
    EXPECT_EQ(hittingUpdates(steps), expectedHits);
}

INSTANTIATE_TEST_SUITE_P(Delays, WindWallRiseTest,
                         testing::Values(RiseCase{0, 100}, RiseCase{28, 73}, RiseCase{30, 71}), RowName{});

TEST(WindWallTest, DrawsAWideAddedQuadOnlyOnceRisen)
{
    FakeWorld world;
    FakePicture sheet(128, 128, 3);
    // With a delay of 2 the first update still waits and the second has risen, so one wall shows
    // both sides of the change.
    auto w = wall(2, &sheet, &world);
    w->facingRight = true;
    // Set to a value that would show if the draw used it; the quad is expected at angle 0.
    w->angle = 90;
    w->showX = 10;
    w->showY = 20;
    bool answer = true;
    traceAttack(*w, 1);
    EXPECT_TRUE(drawnBy(*w, &answer).empty());
    EXPECT_FALSE(answer);
    traceAttack(*w, 1);
    std::vector<DrawRequest> drawn = drawnBy(*w, &answer);
    EXPECT_TRUE(answer);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].mode, DRAW_ADD);
    EXPECT_FALSE(drawn[0].atOnce);
    EXPECT_TRUE(drawn[0].flipX);
    EXPECT_EQ(drawn[0].angle, 0);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 2.0F);
    EXPECT_FLOAT_EQ(drawn[0].scaleY, 1.0F);
    EXPECT_EQ(drawn[0].x, 10);
    EXPECT_EQ(drawn[0].y, 20);
    // Even a risen wall queues nothing once its animation has alpha 0.
    w->animation->setAlpha(0);
    EXPECT_TRUE(drawnBy(*w).empty());
}

}  // namespace
}  // namespace morva::test
