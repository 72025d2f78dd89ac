/*
 * Runs two enemy attacks, Flare and Lightning, against a fake world and fake pictures, so timing,
 * movement and drawing can be checked as plain numbers. The builders flare and lightning place an
 * attack in the world, traceAttack steps it and keeps one record per update, and phaseRuns and
 * hittingUpdates condense those records. Record i describes update i + 1, which is why indices and
 * update numbers differ by one throughout. A trace picks up where the last one stopped, so a test
 * may step an attack, look at it and step on. What would be painted is read back through drawnBy.
 */
#include "action/obj/AnimationEffect.h"
#include "action/obj/AttackAttribute.h"
#include "enemies/attacks/Flare.h"
#include "enemies/attacks/Lightning.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using morva::action::obj::attack::irene::Flare;
using morva::action::obj::attack::irene::Lightning;

// The flare keeps a plain pointer to the world, so the caller has to hold the world alive for as
// long as the flare is used.
std::unique_ptr<Flare> flare(bool persists, IPicture* picture, Animation& shown, IObjectWorld* world,
                             int32_t vx = 1, int32_t vy = 0)
{
    auto made = std::make_unique<Flare>(persists);
    made->owner = world;
    made->x = 100;
    made->y = 200;
    made->setHitRect(0, 0, -8, 8, -8, 8);
    shown.setPicture(picture);
    // Any frame but 0 would do: it lets the first test tell a flare that starts its sheet afresh
    // from one that takes over the caller's frame.
    shown.setFrame(7);
    made->setup(&shown, vx, vy);
    return made;
}

TEST(FlareTest, StartsWaitingOnItsOwnViewFromTheFirstFrame)
{
    FakeWorld world;
    FakePicture sheet(32, 32, 180);
    Animation shown;
    // Alpha is carried over from the caller's animation while the frame is not, so both need a
    // value that differs from a fresh animation's.
    shown.setAlpha(90);
    auto f = flare(false, &sheet, shown, &world);
    EXPECT_EQ(f->kind, KIND_ENEMY_ATTACK);
    EXPECT_EQ(f->drawMode, DRAW_ADD);
    EXPECT_EQ(f->attribute, ATTRIBUTE_16);
    EXPECT_EQ(f->gravity, 4);
    EXPECT_FLOAT_EQ(f->gravityFactor, 0.005F);
    EXPECT_FALSE(f->gravitySuspended);
    EXPECT_FALSE(f->landsOnGround) << "floors do not stop it";
    EXPECT_TRUE(f->noHit);
    EXPECT_FALSE(f->animating) << "it steps its frames itself";
    EXPECT_EQ(f->motionFlags, MS_INVINCIBLE);
    // 180 frames in the sheet less four.
    EXPECT_EQ(f->flightFrames, 176);
    ASSERT_NE(f->flareRecord, nullptr);
    EXPECT_EQ(f->flareRecord->getFrame(), 0);
    EXPECT_EQ(f->flareRecord->getAlpha(), 90);
    // Three separate animations are in play: the caller's, the flare's record and the one it
    // shows. Changing one by pointer must not be mistaken for changing another.
    EXPECT_NE(f->animation, &shown);
    EXPECT_NE(f->animation, f->flareRecord.get());
}

// Launched at once (delay 0), 176 updates of flight a frame each, five of
// fading (alpha 255 reaches 0 after four steps of 70), then gone.
TEST(FlareTest, FliesItsSheetLessFourFramesThenFadesInFive)
{
    FakeWorld world;
    FakePicture sheet(32, 32, 180);
    Animation shown;
    auto f = flare(false, &sheet, shown, &world);
    // Without gravity the launch speed of (1, 0) alone moves it, which keeps the path level and
    // the x values easy to count.
    f->gravity = 0;
    const std::vector<AttackStep> steps = traceAttack(*f);
    // 176 of flight, 5 of fading and 2 recorded as dead make 183.
    ASSERT_EQ(steps.size(), 183U);
    EXPECT_EQ(phaseRuns(steps), (std::vector<PhaseRun>{{MS_MOVE, 1, 176},
                                                       {MS_DISAPPEAR, 177, 181},
                                                       {MS_DEAD, 182, 183}}));
    // Update 176 shows frame 175 and the first fading update still moves on to 176.
    EXPECT_EQ(steps[175].frame, 175);
    EXPECT_EQ(steps[176].frame, 176);
    // These are updates 178 to 181. The last step would give 45 - 70 = -25, and alpha stops at 0
    // instead.
    EXPECT_EQ((std::vector<int32_t>{steps[177].alpha, steps[178].alpha, steps[179].alpha, steps[180].alpha}),
              (std::vector<int32_t>{185, 115, 45, 0}));
    // Update 2 is the first to move it: the launching update leaves x at 100, so 176 updates cover
    // only 175 pixels.
    EXPECT_EQ(steps[1].x, 101);
    EXPECT_EQ(steps[175].x, 100 + 175);
    std::vector<int32_t> hits;
    // It can hit from the launching update to the last one of flight, and no longer once it fades.
    for (int32_t u = 1; u <= 176; ++u) {
        hits.push_back(u);
    }
    EXPECT_EQ(hittingUpdates(steps), hits);
}

TEST(FlareTest, ALaunchUpwardArcsAndFalls)
{
    FakeWorld world;
    FakePicture sheet(32, 32, 180);
    Animation shown;
    auto f = flare(false, &sheet, shown, &world, 2, -6);
    const std::vector<AttackStep> steps = traceAttack(*f, 20);
    // An index into the steps, not a height. Since y grows downward, the highest point is the
    // smallest y, and the strict comparison keeps the first of equal ones.
    int32_t highest = 0;
    for (size_t i = 1; i < steps.size(); ++i) {
        if (steps[i].y < steps[highest].y) {
            highest = static_cast<int32_t>(i);
        }
    }
    EXPECT_LT(steps[highest].y, 200);
    // The climb has to last to the fourth update or beyond, so a flare that drops at once fails
    // here.
    EXPECT_GT(highest, 2);
    EXPECT_GT(steps.back().y, steps[highest].y);
}

TEST(FlareTest, IsQueuedAddedThreeTimesTheSizeAndMirroredOnlyFacingRight)
{
    FakeWorld world;
    FakePicture sheet(32, 32, 180);
    Animation shown;
    auto f = flare(false, &sheet, shown, &world);
    // Starts as true so that the false expected below must come from the draw call itself.
    bool answer = true;
    EXPECT_TRUE(drawnBy(*f, &answer).empty());
    EXPECT_FALSE(answer) << "nothing while it waits";
    traceAttack(*f, 2);
    std::vector<DrawRequest> drawn = drawnBy(*f);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].mode, DRAW_ADD);
    EXPECT_FALSE(drawn[0].atOnce);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 3.0F);
    EXPECT_FALSE(drawn[0].flipX) << "a maker that leaves its facing never mirrors it";
    f->facingRight = true;
    EXPECT_TRUE(drawnBy(*f).at(0).flipX);
    // Fully faded differs from waiting: nothing is queued in either case, but here the draw still
    // answers true.
    f->animation->setAlpha(0);
    EXPECT_TRUE(drawnBy(*f, &answer).empty());
    EXPECT_TRUE(answer);
}

TEST(PlazmaTest, AHitPlaysTheSparkSheetOnceAdded)
{
    FakeWorld world;
    FakePicture sheet(32, 32, 180);
    FakePicture sparks(64, 64, 16);
    Animation shown;
    auto f = flare(true, &sheet, shown, &world);
    f->setSparkTexture(&sparks);
    // No update has run before this, so the spark comes from the hit call alone and not from the
    // flight.
    f->onHit(130, 200);
    ASSERT_EQ(world.effects.size(), 1U);
    // The world holds its effects by a base type; the cast gives null if the hit made some other
    // kind of effect.
    auto* spark = dynamic_cast<AnimationEffect*>(world.effects[0].get());
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->drawMode, DRAW_ADD);
    EXPECT_EQ(spark->period, 1);
    EXPECT_EQ(spark->delay, 0);
    EXPECT_EQ(spark->currentPicture(), &sparks);
    EXPECT_TRUE(f->persistent) << "this one stays after a hit and may hit again";
}

// No box is set here, because the bolt already has its own when the builder returns. Both
// knock-back values are non-zero so that a change of sign can be seen.
std::unique_ptr<Lightning> lightning(int32_t delay, int32_t hitPeriod, int32_t life, IPicture* picture,
                                     IObjectWorld* world)
{
    auto made = std::make_unique<Lightning>(KIND_ENEMY_ATTACK, delay, hitPeriod, life, 0.5F);
    made->owner = world;
    made->x = 300;
    made->y = 200;
    made->knockbackX = 5;
    made->knockbackY = 5;
    made->setTexture(picture);
    return made;
}

// Active and visible on its (delay + 1)-th update; hits on the active counts
// 4, 8, ... 60, the knock-back turning each time; the 60th starts the fade
// too, so only 14 of those 15 can connect; four updates of fading.
TEST(LightningTest, StandsHitsOnItsPeriodTurningAndFades)
{
    FakeWorld world;
    FakePicture picture(128, 128, -1);
    auto l = lightning(5, 4, 60, &picture, &world);
    EXPECT_TRUE(l->persistent);
    EXPECT_EQ(l->attribute, ATTRIBUTE_128);
    EXPECT_TRUE(l->gravitySuspended);
    ASSERT_EQ(l->hitRects.size(), 1U);
    EXPECT_EQ(l->hitRects[0].right, 100);
    const std::vector<AttackStep> steps = traceAttack(*l);
    // 5 waiting, 60 active, 4 fading and 2 dead updates add up to 71.
    ASSERT_EQ(steps.size(), 71U);
    EXPECT_EQ(phaseRuns(steps), (std::vector<PhaseRun>{{MS_INVINCIBLE, 1, 5},
                                                       {MS_MOVE, 6, 65},
                                                       {MS_DISAPPEAR, 66, 69},
                                                       {MS_DEAD, 70, 71}}));
    EXPECT_EQ(steps[5].alpha, 100);
    // The update it turns active it is already in the hit tests.
    std::vector<int32_t> hits{6};
    // Count 4 falls on update 10 and count 56 on update 62. Count 60 would be update 66, which
    // already belongs to the fade, so the loop stops short of it.
    for (int32_t count = 4; count < 60; count += 4) {
        hits.push_back(6 + count);
    }
    EXPECT_EQ(hits.size(), 15U);
    EXPECT_EQ(hittingUpdates(steps), hits);
    // Turn k happens on update 6 + 4k: the first on update 10 gives -5, the second on 14 gives 5
    // again. The fifteenth, on update 66, still turns although it cannot hit.
    for (int32_t k = 1; k <= 15; ++k) {
        const AttackStep& s = steps[6 + 4 * k - 1];
        EXPECT_EQ(s.knockbackX, k % 2 == 1 ? -5 : 5) << "hit " << k;
        EXPECT_EQ(s.knockbackY, k % 2 == 1 ? -5 : 5) << "hit " << k;
    }
    // Updates 67 to 69: from 100 one step of 70 leaves 30, and the next is held at 0.
    EXPECT_EQ((std::vector<int32_t>{steps[66].alpha, steps[67].alpha, steps[68].alpha}),
              (std::vector<int32_t>{30, 0, 0}));
    EXPECT_EQ(l->boltAngle, 360 - 64) << "a degree back an update, facing left";
}

TEST(LightningTest, IsDrawnOnlyOnceActiveTurnedAndNeverMirrored)
{
    FakeWorld world;
    FakePicture picture(128, 128, -1);
    auto l = lightning(2, 2, 16, &picture, &world);
    l->facingRight = true;
    traceAttack(*l, 2);
    EXPECT_TRUE(drawnBy(*l).empty());
    // Goes on from the two updates above, so five have run in all and the bolt has been active
    // since the third.
    traceAttack(*l, 3);
    const std::vector<DrawRequest> drawn = drawnBy(*l);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].mode, DRAW_ADD);
    EXPECT_FALSE(drawn[0].atOnce);
    EXPECT_FALSE(drawn[0].flipX);
    // Three active updates have turned it by only two degrees: the one that activates it leaves
    // the angle at 0. Facing right the angle grows, facing left it runs back from 360.
    EXPECT_EQ(drawn[0].angle, 2);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 0.5F);
    EXPECT_EQ(drawn[0].alpha, 100);
}

}  // namespace
}  // namespace morva::test
