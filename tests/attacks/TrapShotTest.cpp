/*
 * Checks a Trap1 shot through its life: construction, fade-in, flight, landing, hits, fade-out and
 * drawing. The fixture owns the world, picture and animation record its shots use; its helper
 * makes a shot, traceAttack runs it and returns one step per update, and the tests read phases,
 * positions and hits from those steps. Steps are indexed from 0 while phase runs and hitting
 * updates count from 1, so update n is steps[n - 1]. The record's alpha when a shot is made
 * decides how long it stays unhittable.
 */
#include "action/obj/MotionState.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "enemies/attacks/Trap1.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using morva::action::obj::attack::trap::Trap1;

class TrapShotTest : public HeadlessTest {
protected:
    // A shot made as the turret makes it, from the shared shot record.
    std::unique_ptr<Trap1> shot(bool bounces, int32_t vx0, int32_t vy0, int32_t x, int32_t y,
                                int32_t divisor = 40, int32_t hitInterval = 10, int32_t spin = 25)
    {
        auto s = std::make_unique<Trap1>(bounces, vx0, vy0, divisor, hitInterval, spin);
        s->owner = &world;
        s->x = x;
        s->y = y;
        // A shot with no side speed faces left; the spin test relies on this and turns its second
        // shot right by hand.
        s->facingRight = vx0 > 0;
        s->setAnimation(&shared);
        return s;
    }
    // A room of 10 x 8 tiles with a floor, walls at both sides and the rows
    // given between.
    void room(std::initializer_list<const char*> art)
    {
        // Tiles are 32 pixels, so 10 x 32 = 320 and 8 x 32 = 256. The size is set apart from the
        // art, so art of another shape needs both numbers changed too.
        world.map = roomFromArt(art);
        world.mapWidth = 320;
        world.mapHeight = 256;
    }

    FakeWorld world;
    // Declared before the record because members are built in this order and the record takes the
    // picture's address.
    FakePicture picture{64, 64, -1};
    Animation shared{&picture};
};

struct FadeCase {
    int32_t divisor;
    int32_t step;
};

// WithParamInterface and not TestWithParam: the fixture already brings in testing::Test, and a
// second copy of that base would make the class ambiguous.
class TrapFadeStepTest : public TrapShotTest, public ::testing::WithParamInterface<FadeCase> {};

// A divisor left 0 by a level outside the five counts as 1.
TEST_P(TrapFadeStepTest, TheFadeStepIsTheWholeQuotientPlusOne)
{
    // The quotient is 255 / divisor in whole numbers: 255 / 40 = 6 gives a step of 7, and a
    // divisor taken as 1 gives 255 + 1 = 256. The case of -4 shows that a negative divisor is
    // treated like 0.
    const Trap1 s(true, 0, 0, GetParam().divisor, 10, 15);
    EXPECT_EQ(s.fadeStep, GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Divisors, TrapFadeStepTest,
                         ::testing::Values(FadeCase{60, 5}, FadeCase{50, 6}, FadeCase{40, 7}, FadeCase{30, 9},
                                           FadeCase{25, 11}, FadeCase{0, 256}, FadeCase{-4, 256}),
                         RowName());

TEST_F(TrapShotTest, TheConstructorSetsTheShotUpWaitingUnhittable)
{
    const Trap1 bouncing(true, -5, -10, 40, 10, 25);
    EXPECT_TRUE(bouncing.persistent);
    EXPECT_EQ(bouncing.attribute, 1);
    EXPECT_EQ(bouncing.gravity, 5);
    EXPECT_TRUE(bouncing.landsOnGround);
    EXPECT_FALSE(bouncing.gravitySuspended);
    EXPECT_TRUE(bouncing.noHit);
    EXPECT_EQ(bouncing.motionFlags, MS_INVINCIBLE);
    ASSERT_EQ(bouncing.hitRects.size(), 1U);
    EXPECT_EQ(bouncing.hitRects[0].left, -22);
    EXPECT_EQ(bouncing.hitRects[0].bottom, 22);
    const Trap1 straight(false, 0, -5, 40, 10, 25);
    EXPECT_FALSE(straight.landsOnGround);
    EXPECT_TRUE(straight.gravitySuspended);
}

TEST_F(TrapShotTest, AFullAlphaRecordEndsTheFadeInItsFirstUpdateADimOneByItsStep)
{
    auto s = shot(false, 0, -5, 160, 200);
    auto steps = traceAttack(*s, 1);
    EXPECT_EQ(steps[0].flags, MS_MOVE);
    EXPECT_FALSE(steps[0].noHit);
    EXPECT_FLOAT_EQ(s->vy, -5.0F);

    // From alpha 0 the helper's divisor of 40 gives a step of 7: 36 updates bring it to 36 x 7 =
    // 252, and the 37th would pass 255, so the shot is launched there.
    shared.setAlpha(0);
    auto dim = shot(false, 0, -5, 160, 400);
    steps = traceAttack(*dim, 40);
    const auto runs = phaseRuns(steps);
    ASSERT_GE(runs.size(), 2U);
    EXPECT_EQ(runs[0], (PhaseRun{MS_INVINCIBLE, 1, 36}));
    EXPECT_EQ(runs[1].flags, MS_MOVE);
    EXPECT_EQ(steps[35].alpha, 252);
    EXPECT_EQ(shared.getAlpha(), 0);
}

struct BounceCase {
    bool bounces;
    float vy;
    float after;
};

class TrapBounceTest : public TrapShotTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(TrapBounceTest, ALandingHalvesTheWholeFallUpwardOrStopsASlowOne)
{
    Trap1 s(GetParam().bounces, -5, 0, 40, 10, 25);
    s.vy = GetParam().vy;
    // The fraction is dropped before a whole-number halving: 7.9 becomes 7, then 3, and is turned
    // upward as -3. Below 2 the half is 0, which ends the bouncing; a shot made not to bounce
    // keeps its speed.
    s.onLanded();
    EXPECT_FLOAT_EQ(s.vy, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TrapBounceTest,
                         ::testing::Values(BounceCase{true, 7.9F, -3.0F}, BounceCase{true, 2.0F, -1.0F},
                                           BounceCase{true, 1.99F, 0.0F}, BounceCase{true, 20.0F, -10.0F},
                                           BounceCase{true, 3.0F, -1.0F}, BounceCase{false, 7.9F, 7.9F}),
                         RowName());

TEST_F(TrapShotTest, ASideShotFallsHitsTheWallBouncesToRestAndFadesByTen)
{
    room({"#........#", "#........#", "#........#", "#........#", "#........#", "#........#", "#........#",
          "##########"});
    auto s = shot(true, -5, 0, 150, 120, 25, 3, 35);
    const auto steps = traceAttack(*s, 200);
    ASSERT_TRUE(steps.back().finished);
    const auto runs = phaseRuns(steps);
    ASSERT_EQ(runs.size(), 3U);
    EXPECT_EQ(runs[0].flags, MS_MOVE);  // launched in its first update
    EXPECT_EQ(runs[0].first, 1);
    // The update that finds it at rest, then 245 down to 5.
    EXPECT_EQ(runs[1].flags, MS_DISAPPEAR);
    EXPECT_EQ(runs[1].last - runs[1].first + 1, 26);
    // Another 10 off alpha 5 would pass 0, so the next update marks it MS_DEAD and the one after
    // that reports it finished.
    EXPECT_EQ(runs[2], (PhaseRun{MS_DEAD, runs[1].last + 1, runs[1].last + 2}));
    // At rest against the wall when an update leaves it where it was: on the
    // floor, or at the top of its last little hop.
    const AttackStep& rest = steps[static_cast<size_t>(runs[1].first) - 1];
    // The floor row starts at 7 x 32 = 224 and the hit box reaches 22 below the centre, so a shot
    // lying on the floor has y 202.
    EXPECT_LE(rest.y, 224 - 22);
    EXPECT_GE(rest.y, 224 - 22 - 3);
    EXPECT_FLOAT_EQ(rest.vx, 0.0F);
    // The left wall ends at 32 and the shot moves 5 at a time, so it may stop less than one move
    // short of the wall.
    EXPECT_LT(rest.x - 22, 32 + 5);
    // The run counts from 1, so steps[update] is the update after `update`; each later update of
    // the fade is compared with the one before it.
    for (int32_t update = runs[1].first; update < runs[1].last; ++update) {
        EXPECT_EQ(steps[static_cast<size_t>(update)].alpha, steps[static_cast<size_t>(update) - 1].alpha - 10);
    }
    // It bounced: it went up at least once after it first came down.
    bool rose = false;
    for (size_t i = 1; i < steps.size(); ++i) {
        rose = rose || steps[i].y < steps[i - 1].y;
    }
    EXPECT_TRUE(rose);
}

TEST_F(TrapShotTest, AVerticalShotPassesWallsUntilItLeavesTheRoom)
{
    room({"..........", "..........", "##########", "..........", "..........", "..........", "..........",
          ".........."});
    auto up = shot(false, 0, -5, 160, 200);
    const auto steps = traceAttack(*up, 100);
    ASSERT_TRUE(steps.back().finished);
    EXPECT_LT(steps.back().y, 0);
    for (size_t i = 1; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].y, steps[i - 1].y - 5) << i;
        EXPECT_EQ(steps[i].flags, MS_MOVE) << i;
    }
    auto down = shot(false, 0, 5, 160, 10);
    const auto fall = traceAttack(*down, 100);
    ASSERT_TRUE(fall.back().finished);
    EXPECT_GT(fall.back().y, 256);
    EXPECT_EQ(fall.back().x, 160);
}

TEST_F(TrapShotTest, AShotThatMeetsAWallLosesItsSideSpeedButKeepsFalling)
{
    room({"#........#", "#........#", "#........#", "#........#", "#........#", "#........#", "#........#",
          "##########"});
    // The box starts at 60 - 22 = 38, 6 pixels from the wall's edge at 32, so two moves of 5 are
    // enough to meet it well before the sixth update.
    auto s = shot(true, -5, -10, 60, 150);
    const auto steps = traceAttack(*s, 6);
    EXPECT_FLOAT_EQ(steps[5].vx, 0.0F);
    EXPECT_NE(steps[5].y, steps[4].y);
}

TEST_F(TrapShotTest, TwoShotsOfOneRecordFadeApart)
{
    auto first = shot(false, 0, -5, 160, 400);
    auto second = shot(false, 0, -5, 200, 400);
    // Put straight into its fade, the first shot loses 10 an update: 255 - 5 x 10 = 205. Running
    // the two in turn would show it if they changed one alpha between them.
    first->motionFlags = MS_DISAPPEAR;
    for (int32_t update = 0; update < 5; ++update) {
        traceAttack(*first, 1);
        traceAttack(*second, 1);
    }
    EXPECT_EQ(first->animation->getAlpha(), 205);
    EXPECT_EQ(second->animation->getAlpha(), 255);
    EXPECT_EQ(shared.getAlpha(), 255);
}

TEST_F(TrapShotTest, ATouchedShotHitsOnTheBeatOfItsInterval)
{
    auto s = shot(false, 0, -5, 160, 400, 25, 3, 35);
    traceAttack(*s, 1);
    EXPECT_EQ(hittingUpdates(traceAttack(*s, 4)), (std::vector<int32_t>{1, 2, 3, 4}));
    // The touch starts the beat: with an interval of 3 the shot hits on the third, sixth and ninth
    // updates after it, no longer on each one.
    s->onCollide();
    EXPECT_EQ(hittingUpdates(traceAttack(*s, 10)), (std::vector<int32_t>{3, 6, 9}));
    // An interval left 0 hits every update.
    auto unset = shot(false, 0, -5, 160, 400, 25, 0, 35);
    traceAttack(*unset, 1);
    unset->onCollide();
    EXPECT_EQ(hittingUpdates(traceAttack(*unset, 3)), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(TrapShotTest, TheSpinTurnsTheAngleTheWayTheShotFaces)
{
    auto left = shot(false, 0, -5, 160, 400, 40, 10, 25);
    auto right = shot(false, 0, -5, 160, 400, 40, 10, 25);
    right->facingRight = true;
    const auto l = traceAttack(*left, 2);
    const auto r = traceAttack(*right, 2);
    // Facing left takes 25 off an angle of 0, which wraps round to 335 instead of going negative.
    EXPECT_EQ(l[0].angle, 335);
    EXPECT_EQ(l[1].angle, 310);
    EXPECT_EQ(r[1].angle, 50);
}

TEST_F(TrapShotTest, AnUnknownPhaseShowsItsBoxOncePerVisitAndGoesOn)
{
    auto& boxes = headless().boxRecorder();
    // Two answers are queued because the test makes two visits and expects one box in each.
    boxes.script(platform::ThreadKind::Main, u"Trap1::updateAttack()", platform::kBoxOk);
    boxes.script(platform::ThreadKind::Main, u"Trap1::updateAttack()", platform::kBoxOk);
    // Starting a visit here gives the box count below a known beginning.
    kolt::util::RepeatedBoxGuard::newVisit();
    auto s = shot(false, 0, -5, 160, 400);
    s->motionFlags = MS_JUMP;
    for (int32_t update = 0; update < 3; ++update) {
        EXPECT_FALSE(s->updateAttack());
    }
    ASSERT_EQ(boxes.records().size(), 1U);
    EXPECT_EQ(boxes.records()[0].request.text, u"通っちゃダメな箇所を取ってるよ！");
    kolt::util::RepeatedBoxGuard::newVisit();
    s->updateAttack();
    EXPECT_EQ(boxes.records().size(), 2U);
}

TEST_F(TrapShotTest, ItIsDrawnAtOnceTurnedByItsAngleFacingAsItFaces)
{
    auto s = shot(true, 5, 0, 160, 100);
    s->angle = 40;
    bool drew = false;
    const auto drawn = drawnBy(*s, &drew);
    EXPECT_TRUE(drew);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_TRUE(drawn[0].atOnce);
    EXPECT_TRUE(drawn[0].flipX);
    EXPECT_EQ(drawn[0].angle, 40);
}

}  // namespace
}  // namespace morva::test
