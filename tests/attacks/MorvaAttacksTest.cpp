/*
 * Checks a flare that flies straight at a point and a ball that bounces around a room, first alone
 * in a fake world and then, for the flare, against a player in a real one. The helpers create an
 * attack with owner and box, traceAttack runs it and the recorded steps are compared with
 * positions worked out by hand. The flare moves from its first update, while the ball first has to
 * fade in. The walled room gives both something to run into; without it they fly through open
 * space.
 */
#include "action/obj/MotionState.h"
#include "classlib/util/RepeatedBoxGuard.h"
#include "enemies/attacks/ReboundBall.h"
#include "enemies/attacks/ShotFlare.h"
#include "tests/action/WorldDoubles.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using morva::action::obj::attack::rns::ReboundBall;
using morva::action::obj::attack::rns::ShotFlare;

// A room of 10 x 8 tiles: walls at both sides, a floor, open between.
constexpr std::initializer_list<const char*> WALLED_ROOM{
    "#........#", "#........#", "#........#", "#........#",
    "#........#", "#........#", "#........#", "##########",
};

class ShotFlareTest : public HeadlessTest {
protected:
    std::unique_ptr<ShotFlare> flare(double fromX, double fromY, double toX, double toY, double speed)
    {
        auto f = std::make_unique<ShotFlare>();
        f->owner = &world;
        f->setHitRect(0, 0, -15, 15, -15, 15);
        // The direction is taken from the two points and scaled to speed, so the distance between
        // them does not affect how fast the flare goes.
        f->launch(fromX, fromY, toX, toY, speed, &picture);
        return f;
    }

    FakeWorld world;
    FakePicture picture{32, 32, -1};
};

TEST_F(ShotFlareTest, ItFliesStraightAtItsTargetFromItsStartPoint)
{
    auto f = flare(100.0, 100.0, 103.0, 104.0, 5.0);
    EXPECT_EQ(f->kind, KIND_ENEMY_ATTACK);
    EXPECT_EQ(f->attribute, 16);
    EXPECT_EQ(f->drawMode, DRAW_ADD);
    EXPECT_FALSE(f->persistent) << "gone at its first hit";
    EXPECT_EQ(f->x, 100);
    // From 100, 100 to 103, 104 is a distance of 5, so a speed of 5 splits into exactly 3 and 4.
    EXPECT_DOUBLE_EQ(f->speedX, 3.0);
    EXPECT_DOUBLE_EQ(f->speedY, 4.0);
    const auto steps = traceAttack(*f, 6);
    ASSERT_EQ(steps.size(), 6U);
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto c = static_cast<int32_t>(i) + 1;
        // There is no waiting update here: the first record is already one step away from the
        // start.
        EXPECT_EQ(steps[i].x, 100 + 3 * c) << c;
        EXPECT_EQ(steps[i].y, 100 + 4 * c) << c;
        EXPECT_FALSE(steps[i].finished);
    }
    EXPECT_FLOAT_EQ(f->vx, 0.0F) << "the world's own speed stays unused";
}

TEST_F(ShotFlareTest, ItsPositionIsCutToWholePixelsTowardZero)
{
    // The way leads along a diagonal, so the speed amounts to 0.7 on each axis.
    auto f = flare(10.0, 10.0, 0.0, 20.0, 0.7 * std::sqrt(2.0));
    const auto steps = traceAttack(*f, 3);
    EXPECT_EQ(steps[2].x, 7) << "7.9";
    // Shows that the fractions are carried along. If each step started from the cut position, 10 +
    // 0.7 would be cut back to 10 every time and y would never change.
    EXPECT_EQ(steps[2].y, 12) << "12.1";
}

TEST_F(ShotFlareTest, ItShrinksToPointSixThenGrowsToOnePointFiveAndBack)
{
    // With a speed of 0 it stays in place, so no wall or room edge can end it during the 40
    // updates.
    auto f = flare(100.0, 100.0, 200.0, 100.0, 0.0);
    const auto steps = traceAttack(*f, 40);
    float lowest = 2.0F;
    float highest = 0.0F;
    int32_t turns = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        lowest = std::min(lowest, steps[i].scale);
        highest = std::max(highest, steps[i].scale);
        // Two successive changes with opposite signs give a negative product, which marks a turn.
        if (i >= 2 && (steps[i].scale - steps[i - 1].scale) * (steps[i - 1].scale - steps[i - 2].scale) < 0) {
            ++turns;
        }
    }
    EXPECT_FLOAT_EQ(steps[0].scale, 0.95F);
    // The tolerance is just over one step of 0.05, because the scale may turn slightly before or
    // after the limit.
    EXPECT_NEAR(lowest, 0.6F, 0.051F);
    EXPECT_GE(lowest, 0.54F);
    EXPECT_NEAR(highest, 1.5F, 0.051F);
    // At 0.05 a step it takes about 8 updates from 1.0 down to 0.6 and about 18 up to 1.5, so the
    // second turn falls near update 26, well within 40.
    EXPECT_GE(turns, 2);
}

TEST_F(ShotFlareTest, ItsTrailTakesValuesTheEmitterAccepts)
{
    ShotFlare f;
    // The flare has no owner at this point, so launch has to manage without a world.
    ASSERT_NO_THROW(f.launch(0.0, 0.0, 10.0, 0.0, 6.0, &picture));
    const auto& trail = *f.emitter;
    EXPECT_EQ(trail.getExistTime(), 5);
    EXPECT_EQ(trail.getCountPerBurst(), 1);
    EXPECT_EQ(trail.getInterval(), 0);
    EXPECT_EQ(trail.getAlphaRestFrame(), 1);
    EXPECT_EQ(trail.getScaleRestFrame(), 1);
    EXPECT_EQ(trail.getDrawMode(), DRAW_ADD);
    EXPECT_TRUE(headless().boxRecorder().records().empty()) << "its ranges are good";
}

TEST_F(ShotFlareTest, AFlareEndsInTheUpdateItReachesAWall)
{
    world.map = roomFromArt(WALLED_ROOM);
    world.mapWidth = 320;
    world.mapHeight = 256;
    // From x 200 leftwards at 7 a step: x 32 (the first wall column's edge
    // is at 31) is free, x 25 is in the wall.
    auto f = flare(200.0, 100.0, 0.0, 100.0, 7.0);
    const auto steps = traceAttack(*f, 100);
    ASSERT_FALSE(steps.empty());
    EXPECT_TRUE(steps.back().finished);
    // 200 - 7 * 25 = 25. The update that enters the wall also reports the end, with no separate
    // dead update in between.
    EXPECT_EQ(steps.size(), 25U);
    EXPECT_EQ(steps.back().x, 25);
    EXPECT_EQ(steps[steps.size() - 2].x, 32);
}

TEST_F(ShotFlareTest, ItIsDrawnAsAQueuedQuadThenItsTrailStepsOnce)
{
    auto f = flare(100.0, 100.0, 200.0, 100.0, 5.0);
    f->showX = 40;
    f->showY = 50;
    f->scale = 1.25F;
    f->facingRight = true;
    bool drew = true;
    const auto drawn = drawnBy(*f, &drew);
    // The reported result is false although a request was queued, so it cannot be used to tell
    // whether anything was drawn.
    EXPECT_FALSE(drew);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_FALSE(drawn[0].atOnce);
    EXPECT_EQ(drawn[0].mode, DRAW_ADD);
    EXPECT_EQ(drawn[0].x, 40);
    EXPECT_EQ(drawn[0].y, 50);
    EXPECT_EQ(drawn[0].angle, 0);
    // Stays unmirrored even though facingRight was set above.
    EXPECT_FALSE(drawn[0].flipX);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 1.25F);
    EXPECT_FLOAT_EQ(drawn[0].scaleY, 1.25F);
    EXPECT_EQ(f->emitter->getEmitterX(), 40);
    EXPECT_EQ(f->emitter->getParticles().size(), 1U);
    drawnBy(*f);
    EXPECT_EQ(f->emitter->getParticles().size(), 2U);
}

class ShotFlareInTheWorldTest : public HeadlessTest {
protected:
    WorldRig rig;
    FakePicture picture{32, 32, -1};
};

TEST_F(ShotFlareInTheWorldTest, AFlareThatHitsTheHeroineIsGoneAtOnce)
{
    rig.player->x = 300;
    rig.player->y = 200;
    // The count of updates below relies on her staying at x 300.
    rig.player->frozen = true;
    auto f = std::make_unique<ShotFlare>();
    f->owner = &rig.world;
    f->power = 15;
    f->setHitRect(0, 0, -15, 15, -15, 15);
    f->launch(200.0, 200.0, 300.0, 200.0, 5.0, &picture);
    rig.world.addAttack(std::move(f));
    int32_t updates = 0;
    // The limit of 40 keeps a flare that misses from looping without end.
    while (!rig.world.enemyAttackList.empty() && updates < 40) {
        rig.world.update(nullptr);
        ++updates;
    }
    EXPECT_TRUE(rig.world.enemyAttackList.empty());
    // Its box meets hers once it is within 25 pixels: x 280 at its 16th step.
    EXPECT_EQ(updates, 16);
    EXPECT_EQ(rig.player->hp, 100 - 15) << "one hit only";
}

class ReboundBallTest : public HeadlessTest {
protected:
    // The sign of speed decides the facing. Alpha decides how long the ball takes to appear; the
    // default of 255 skips the fade. All balls use the one shared animation, so its alpha is set
    // anew for each.
    std::unique_ptr<ReboundBall> ball(int32_t speed, int32_t x, int32_t y, int32_t alpha = 255)
    {
        auto b = std::make_unique<ReboundBall>(speed);
        b->owner = &world;
        b->facingRight = speed > 0;
        shared.setAlpha(alpha);
        b->setAnimation(&shared);
        b->x = x;
        b->y = y;
        b->setHitRect(0, 0, -10, 10, -10, 10);
        return b;
    }
    void walledRoom()
    {
        world.map = roomFromArt(WALLED_ROOM);
        // The size has to match the drawn room: 10 * 32 by 8 * 32.
        world.mapWidth = 320;
        world.mapHeight = 256;
    }

    FakeWorld world;
    FakePicture picture{16, 16, -1};
    Animation shared{&picture};
};

TEST_F(ReboundBallTest, ItFadesInByNineThenFliesAtItsSpeedAndOneDownwards)
{
    auto b = ball(-6, 160, 100, 0);
    EXPECT_EQ(b->attribute, 2);
    EXPECT_FALSE(b->persistent);
    EXPECT_TRUE(b->gravitySuspended);
    EXPECT_TRUE(b->landsOnGround);
    const auto steps = traceAttack(*b, 30);
    // 9, 18 … 252, then 255 on the 29th.
    for (size_t i = 0; i < 28; ++i) {
        ASSERT_EQ(steps[i].flags, MS_INVINCIBLE) << i;
        EXPECT_TRUE(steps[i].noHit);
        EXPECT_EQ(steps[i].alpha, 9 * static_cast<int32_t>(i + 1));
        EXPECT_EQ(steps[i].x, 160) << "still while it appears";
    }
    // 252 + 9 would be 261, so alpha is held at 255 and the state changes. The ball makes its
    // first move in the update after that.
    EXPECT_EQ(steps[28].flags, MS_MOVE);
    EXPECT_EQ(steps[28].alpha, 255);
    EXPECT_FALSE(steps[28].noHit);
    EXPECT_EQ(steps[29].x, 154);
    EXPECT_EQ(steps[29].y, 101);
}

TEST_F(ReboundBallTest, ABallFromAFullRecordFliesAfterItsFirstUpdate)
{
    auto b = ball(5, 160, 100);
    const auto steps = traceAttack(*b, 2);
    EXPECT_EQ(steps[0].flags, MS_MOVE);
    EXPECT_EQ(steps[1].x, 165);
}

TEST_F(ReboundBallTest, ItTurnsAtTheWallItFacesAndBouncesOffTheFloor)
{
    walledRoom();
    auto b = ball(8, 250, 200);
    const auto steps = traceAttack(*b, 80);
    bool turned = false;
    bool bounced = false;
    for (size_t i = 1; i < steps.size(); ++i) {
        // A negative speed can only come from a turn, as the ball starts out to the right.
        turned = turned || steps[i].vx < 0.0F;
        // The ball begins by sinking, so a smaller y than in the step before means it came back
        // off the floor.
        bounced = bounced || steps[i].y < steps[i - 1].y;
    }
    EXPECT_TRUE(turned);
    EXPECT_TRUE(bounced);
    int32_t furthestX = 0;
    int32_t lowestY = 0;
    for (const AttackStep& step : steps) {
        furthestX = std::max(furthestX, step.x);
        lowestY = std::max(lowestY, step.y);
    }
    // The right wall begins at 9 * 32 = 288, and one step is 8 pixels.
    EXPECT_LE(furthestX, 288 + 8) << "no more than a step past the right wall's edge";
    // The floor's top is at 7 * 32 = 224 and the box reaches 10 below the centre, so the lowest y
    // is 214.
    EXPECT_EQ(lowestY + 10, 224) << "it turns on the floor's top";
}

TEST_F(ReboundBallTest, ABallThatComesToRestInACornerFadesByTenAndIsRemovedAtZero)
{
    walledRoom();
    // At y 214 the ball starts right on the floor, close to the right wall.
    auto b = ball(8, 280, 214);
    traceAttack(*b, 2);
    ASSERT_EQ(b->motionFlags, MS_MOVE);
    // Wedged in the corner, it no longer moves.
    b->frozen = true;
    const auto steps = traceAttack(*b, 40);
    const auto runs = phaseRuns(steps);
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_EQ(runs[0], (PhaseRun{MS_DISAPPEAR, 1, 26}));
    EXPECT_EQ(runs[1].flags, MS_DEAD);
    EXPECT_EQ(steps[0].alpha, 255) << "the update it finds itself at rest";
    EXPECT_TRUE(steps[0].noHit);
    EXPECT_EQ(steps[1].alpha, 245);
    EXPECT_EQ(steps[25].alpha, 5);
    EXPECT_EQ(steps[26].alpha, 0);
    EXPECT_TRUE(steps.back().finished);
    // Update 1 notices the rest without fading, updates 2 to 26 bring alpha from 245 to 5, update
    // 27 reaches 0 and turns dead, and update 28 reports the end.
    EXPECT_EQ(steps.size(), 28U);
}

TEST_F(ReboundBallTest, AnUnknownPhaseShowsItsBoxOncePerVisitAndGoesOn)
{
    auto& boxes = headless().boxRecorder();
    // Two answers are prepared, one for each visit in which the box is expected.
    boxes.script(platform::ThreadKind::Main, u"ReboundBall::updateAttack()", platform::kBoxOk);
    boxes.script(platform::ThreadKind::Main, u"ReboundBall::updateAttack()", platform::kBoxOk);
    // Starts a fresh visit, so that a box shown before this point does not suppress the first one
    // here.
    kolt::util::RepeatedBoxGuard::newVisit();
    auto b = ball(5, 160, 100);
    b->motionFlags = MS_JUMP;
    for (int32_t update = 0; update < 3; ++update) {
        // False means the ball is not finished, so it stays alive in a state it does not know.
        EXPECT_FALSE(b->updateAttack());
    }
    ASSERT_EQ(boxes.records().size(), 1U);
    EXPECT_EQ(boxes.records()[0].request.caption, u"ReboundBall::updateAttack()");
    EXPECT_EQ(boxes.records()[0].request.text, u"通っちゃダメな箇所を取ってるよ！");
    // The guard allows the box once per visit, so a new visit lets the same state show it a second
    // time.
    kolt::util::RepeatedBoxGuard::newVisit();
    b->updateAttack();
    EXPECT_EQ(boxes.records().size(), 2U);
}

TEST_F(ReboundBallTest, ItIsDrawnAtOnceAtTwiceItsSizeMirroredAndTurned)
{
    // Alpha 0 is the very start of the fade-in, and even then the ball counts as drawn.
    auto b = ball(-5, 160, 100, 0);
    b->showX = 12;
    b->showY = 34;
    b->angle = 90;
    bool drew = false;
    const auto drawn = drawnBy(*b, &drew);
    EXPECT_TRUE(drew) << "seen while it fades in";
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_TRUE(drawn[0].atOnce);
    EXPECT_FALSE(drawn[0].flipX);
    EXPECT_EQ(drawn[0].angle, 90);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 2.0F);
    EXPECT_FLOAT_EQ(drawn[0].scaleY, 2.0F);
    EXPECT_EQ(drawn[0].x, 12);
    b->facingRight = true;
    EXPECT_TRUE(drawnBy(*b)[0].flipX);
}

}  // namespace
}  // namespace morva::test
