/*
 * Steps a falling flare and an object that follows a target one update at a time in a fake world,
 * then compares what each update left behind. The fixture helpers set owner and hit box, and
 * traceAttack returns one record per update, ending early once the attack finishes. The attack
 * keeps its state between calls, so a second trace carries on from the first. An update can be
 * spent just leaving the waiting state, which is why several tests run one update before they
 * start counting hits.
 */
#include "action/obj/MotionState.h"
#include "enemies/attacks/ChaseObject.h"
#include "enemies/attacks/GhostFlare.h"
#include "tests/action/TestChara.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using morva::action::obj::attack::ChaseObject;
using morva::action::obj::attack::ghost::GhostFlare;

class GhostFlareTest : public HeadlessTest {
protected:
    // The owner and hit box are in place before setup positions the flare. The sign of the
    // sideways speed comes from right, so speed itself is passed as a positive amount.
    std::unique_ptr<GhostFlare> flare(bool right, int32_t hitPeriod, double speed, double fall, int32_t x = 100,
                                      int32_t y = 50)
    {
        auto f = std::make_unique<GhostFlare>(right, true, hitPeriod, speed, fall);
        f->owner = &world;
        f->setHitRect(0, 0, -8, 8, -8, 8);
        f->setup(&shown, x, y);
        return f;
    }

    FakeWorld world;
    FakePicture picture{32, 32, -1};
    Animation shown{&picture};
};

TEST_F(GhostFlareTest, TheConstructorAndSetupPrepareAWaitingFlareAndItsTrail)
{
    auto f = flare(false, 2, 0.5, 3.5, 120, 80);
    EXPECT_EQ(f->kind, KIND_ENEMY_ATTACK);
    EXPECT_EQ(f->attribute, 16);
    EXPECT_EQ(f->motionFlags, MS_INVINCIBLE);
    EXPECT_EQ(f->drawMode, DRAW_ADD);
    EXPECT_TRUE(f->persistent);
    EXPECT_DOUBLE_EQ(f->speedX, -0.5);
    EXPECT_EQ(f->x, 120);
    EXPECT_EQ(f->y, 80);
    ASSERT_NE(f->emitter, nullptr);
    EXPECT_EQ(f->emitter->getExistTime(), 5);
    EXPECT_EQ(f->emitter->getCountPerBurst(), 1);
    EXPECT_EQ(f->emitter->getInterval(), 0);
    EXPECT_EQ(f->emitter->getAlphaRestFrame(), 1);
    EXPECT_EQ(f->emitter->getScaleRestFrame(), 1);
    EXPECT_EQ(f->emitter->getEmitterX(), 120);
}

TEST_F(GhostFlareTest, ItFallsOnAStraightLineFromWhereItWasMade)
{
    for (const bool right : {true, false}) {
        auto f = flare(right, 1, 0.5, 3.5);
        // One update to leave the wait plus 20 of flight. The first still reads 100, 50 because
        // changing state does not move the flare.
        const auto steps = traceAttack(*f, 21);
        EXPECT_EQ(steps[0].flags, MS_MOVE);
        EXPECT_EQ(steps[0].x, 100);
        EXPECT_EQ(steps[0].y, 50);
        // Flying update c is update c + 1.
        for (int32_t c = 2; c <= 20; c += 2) {
            const AttackStep& s = steps[static_cast<size_t>(c)];
            // Even counts keep both sums whole: at c = 2 the flare has gone 2 * 0.5 = 1 sideways
            // and 2 * 3.5 = 7 down, so the check does not depend on how half pixels are cut.
            EXPECT_EQ(s.x, 100 + (right ? c / 2 : -(c / 2))) << c;
            EXPECT_EQ(s.y, 50 + 7 * (c / 2)) << c;
        }
        EXPECT_FLOAT_EQ(f->vx, 0.0F);
    }
}

TEST_F(GhostFlareTest, OneMadeInASolidTileEndsAfterItsFirstFlyingUpdate)
{
    // Tiles are 32 pixels, so the solid run covers x 96 to 223 and y 96 to 127, and the start
    // point 110, 100 lies inside it.
    world.map = roomFromArt({"..........", "..........", "..........", "...####...", "..........", "..........",
                             "..........", ".........."});
    auto f = flare(true, 1, 0.5, 3.5, 110, 100);
    const auto steps = traceAttack(*f, 10);
    // Update 1 leaves the wait, update 2 flies and marks the flare dead, and update 3 reports the
    // end. The trace stops there although 10 updates were allowed.
    ASSERT_EQ(steps.size(), 3U);
    EXPECT_EQ(steps[1].flags, MS_DEAD);
    EXPECT_TRUE(steps[2].finished);
}

struct PeriodCase {
    int32_t hitPeriod;
    std::vector<int32_t> hitting;  // flying updates 1..8 that can hit
};

class GhostFlarePeriodTest : public GhostFlareTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(GhostFlarePeriodTest, ItHitsOnFlyingUpdatesThatAreMultiplesOfItsPeriod)
{
    auto f = flare(true, GetParam().hitPeriod, 0.0, 1.0);
    // Uses up the waiting update, so that the next trace numbers its flying updates from 1.
    traceAttack(*f, 1);
    std::vector<int32_t> hitting;
    for (const int32_t update : hittingUpdates(traceAttack(*f, 8))) {
        hitting.push_back(update);
    }
    EXPECT_EQ(hitting, GetParam().hitting);
}

// Periods 0 and -1 are expected to act like 1 and hit on every update, so neither may be used as a
// plain divisor.
INSTANTIATE_TEST_SUITE_P(Periods, GhostFlarePeriodTest,
                         ::testing::Values(PeriodCase{2, {2, 4, 6, 8}}, PeriodCase{-1, {1, 2, 3, 4, 5, 6, 7, 8}},
                                           PeriodCase{1, {1, 2, 3, 4, 5, 6, 7, 8}},
                                           PeriodCase{3, {3, 6}}, PeriodCase{0, {1, 2, 3, 4, 5, 6, 7, 8}}),
                         RowName());

TEST_F(GhostFlareTest, OnlyItsTrailIsDrawnAndOnlyWhileItFlies)
{
    auto f = flare(true, 1, 0.5, 3.5);
    bool drew = true;
    EXPECT_TRUE(drawnBy(*f, &drew).empty());
    EXPECT_FALSE(drew);
    EXPECT_TRUE(f->emitter->getParticles().empty());
    traceAttack(*f, 2);
    f->showX = 30;
    f->showY = 40;
    EXPECT_TRUE(drawnBy(*f, &drew).empty());
    EXPECT_FALSE(drew);
    // One draw in flight adds one particle, matching the burst count of 1. The emitter follows
    // showX, not x.
    EXPECT_EQ(f->emitter->getParticles().size(), 1U);
    EXPECT_EQ(f->emitter->getEmitterX(), 30);
    f->motionFlags = MS_DEAD;
    f->draw(nullptr);
    EXPECT_EQ(f->emitter->getParticles().size(), 1U);
}

class ChaseObjectTest : public HeadlessTest {
protected:
    std::unique_ptr<ChaseObject> chase(int32_t hitPeriod)
    {
        auto c = std::make_unique<ChaseObject>(target.get(), hitPeriod);
        c->owner = &world;
        c->x = target->x;
        c->y = target->y;
        c->setHitRect(0, 0, -32, 32, -32, 32);
        return c;
    }

    FakeWorld world;
    // Held by pointer so that a test can destroy the target while the chaser lives on.
    std::unique_ptr<TestChara> target = std::make_unique<TestChara>();
};

TEST_F(ChaseObjectTest, ItWaitsItsDelayThenCopiesItsTargetEveryUpdate)
{
    target->x = 100;
    target->y = 120;
    auto c = chase(1);
    c->delay = 2;
    EXPECT_TRUE(c->persistent);
    EXPECT_EQ(c->attribute, 1);
    EXPECT_TRUE(c->noHit);
    std::vector<AttackStep> steps;
    for (int32_t update = 1; update <= 6; ++update) {
        target->x += 10;
        target->y -= 3;
        // The target moves before the chaser's update, so a copied position is the one from the
        // same update.
        const auto step = traceAttack(*c, 1);
        steps.push_back(step[0]);
    }
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(steps[i].flags, i < 2 ? MS_INVINCIBLE : MS_MOVE) << i;
        EXPECT_EQ(steps[i].x, 100) << i;
    }
    for (size_t i = 3; i < steps.size(); ++i) {
        // The third update only changes the state, so copying starts with the fourth: i = 3 gives
        // 100 + 10 * 4 = 140 and 120 - 3 * 4 = 108.
        EXPECT_EQ(steps[i].x, 100 + 10 * static_cast<int32_t>(i + 1)) << i;
        EXPECT_EQ(steps[i].y, 120 - 3 * static_cast<int32_t>(i + 1)) << i;
    }
}

TEST_F(ChaseObjectTest, ItHitsOnThePeriodsBeatAndIsNeverDrawn)
{
    auto c = chase(3);
    traceAttack(*c, 1);
    EXPECT_EQ(hittingUpdates(traceAttack(*c, 9)), (std::vector<int32_t>{3, 6, 9}));
    c->setAnimation(nullptr);
    bool drew = true;
    EXPECT_TRUE(drawnBy(*c, &drew).empty());
    EXPECT_FALSE(drew);
}

TEST_F(ChaseObjectTest, ItStaysOutsideTheRoomAndEndsOnlyWhenItsMakerSaysSo)
{
    target->x = -500;
    auto c = chase(1);
    EXPECT_FALSE(traceAttack(*c, 50).back().finished);
    // finish() turns hits off at once, but the end is reported by the next update.
    c->finish();
    EXPECT_TRUE(c->noHit);
    EXPECT_TRUE(traceAttack(*c, 1)[0].finished);
    auto kept = chase(1);
    // These state flags alone do not end a chaser, unlike the flare above, which ends in the
    // update after MS_DEAD.
    kept->motionFlags = MS_DEAD | MS_DISAPPEAR;
    EXPECT_FALSE(traceAttack(*kept, 1)[0].finished);
}

TEST_F(ChaseObjectTest, ItEndsInTheUpdateItsTargetIsGone)
{
    auto c = chase(1);
    traceAttack(*c, 3);
    target.reset();
    const auto steps = traceAttack(*c, 1);
    EXPECT_TRUE(steps[0].finished);
    EXPECT_EQ(c->motionFlags, MS_DEAD);
    EXPECT_TRUE(c->noHit);
}

TEST_F(ChaseObjectTest, ATouchMakesItActive)
{
    auto c = chase(1);
    // The delay is far from over, so the change to MS_MOVE below can come only from the touch.
    c->delay = 100;
    c->onCollide();
    EXPECT_EQ(c->motionFlags, MS_MOVE);
    EXPECT_FALSE(c->noHit);
}

}  // namespace
}  // namespace morva::test
