/*
 * Drives AnimationAttack, an attack that waits hidden, plays its sheet of frames while moving and
 * hitting, and then finishes. Most tests build a shot, let traceAttack update it until it
 * finishes, and compare the recorded steps with literal tables. Updates are numbered from 1 in
 * those tables, while the steps vector is indexed from 0. Other tests cover the starting values,
 * the private copy of a shared animation, and the requests a shot makes when drawn.
 */
#include "action/obj/AttackAttribute.h"
#include "enemies/attacks/AnimationAttack.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using morva::action::obj::attack::AnimationAttack;

// Travel is measured from baseX and baseY, so they are set together with x and y. The world and
// picture are borrowed: each test declares them before the shot so that they outlive it.
std::unique_ptr<AnimationAttack> shot(int32_t period, int32_t delay, int32_t interval, IPicture* picture,
                                      IObjectWorld* world, int32_t baseX = 100, int32_t baseY = 200)
{
    auto made = std::make_unique<AnimationAttack>(KIND_PLAYER_ATTACK, period, delay, interval);
    made->owner = world;
    made->setTexture(picture);
    made->x = made->baseX = baseX;
    made->y = made->baseY = baseY;
    made->setHitRect(0, 0, -15, 15, -15, 15);
    made->secondRect = made->hitRects.front();
    return made;
}

// The period, delay and interval differ from each other, so arguments stored in the wrong field
// would show.
TEST(AnimationAttackTest, StartsHiddenAndStillWithItsPeriod)
{
    AnimationAttack a(KIND_ENEMY_ATTACK, 3, 10, 2);
    EXPECT_EQ(a.kind, KIND_ENEMY_ATTACK);
    EXPECT_EQ(a.period, 3);
    EXPECT_EQ(a.appearDelay, 10);
    EXPECT_EQ(a.hitInterval, 2);
    EXPECT_EQ(a.motionFlags, MS_INVINCIBLE);
    EXPECT_FALSE(a.animating);
    EXPECT_FALSE(a.looping);
    EXPECT_FALSE(a.persistent);
    EXPECT_EQ(a.attribute, ATTRIBUTE_2);
    EXPECT_EQ(a.counter, 0);
    EXPECT_FLOAT_EQ(a.velocityX, 0.0F);
    EXPECT_FLOAT_EQ(a.travelY, 0.0F);
}

// Period 2, delay 2, every third update, a sheet of three, moving (2.5, -1):
// it starts travelling on the update its counter reaches the delay, shows
// itself on the next, and is finished the update after its last frame came.
TEST(AnimationAttackTest, TraceOfAMovingShot)
{
    FakeWorld world;
    FakePicture sheet(32, 32, 3);
    auto a = shot(2, 2, 3, &sheet, &world);
    a->velocityX = 2.5F;
    a->velocityY = -1.0F;
    const std::vector<AttackStep> steps = traceAttack(*a);

    struct Row {
        int32_t flags, x, y;
        bool noHit;
        int32_t frame;
        bool finished;
    };
    // The position is the base plus the summed velocity with its fraction cut off: on update 4 the
    // travel is 3 x 2.5 = 7.5, so x is 107. The frame changes every 2 updates once the shot shows:
    // 0 on updates 3 and 4, 1 on 5 and 6, 2 from 7.
    const Row expected[] = {
        {MS_INVINCIBLE, 100, 200, false, 0, false}, {MS_INVINCIBLE, 102, 199, true, 0, false},
        {MS_MOVE, 105, 198, false, 0, false},       {MS_MOVE, 107, 197, true, 0, false},
        {MS_MOVE, 110, 196, true, 1, false},        {MS_MOVE, 112, 195, false, 1, false},
        {MS_MOVE, 115, 194, true, 2, false},        {MS_MOVE, 117, 193, true, 2, true},
    };
    ASSERT_EQ(steps.size(), std::size(expected));
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].flags, expected[i].flags) << "update " << i + 1;
        EXPECT_EQ(steps[i].x, expected[i].x) << "update " << i + 1;
        EXPECT_EQ(steps[i].y, expected[i].y) << "update " << i + 1;
        EXPECT_EQ(steps[i].noHit, expected[i].noHit) << "update " << i + 1;
        EXPECT_EQ(steps[i].frame, expected[i].frame) << "update " << i + 1;
        EXPECT_EQ(steps[i].finished, expected[i].finished) << "update " << i + 1;
    }
    // Update 1 also has noHit false, but the shot is still MS_INVINCIBLE then, so it does not
    // count as a hit.
    EXPECT_EQ(hittingUpdates(steps), (std::vector<int32_t>{3, 6}));
}

// appearsAt is delay + 1, and finishedAt is appearsAt + (frames - 1) x period + 1. For the fire
// shot that is 91 + 7 x 3 + 1 = 113. Hits fall on multiples of the interval counted from the first
// update, not from the appearance, so that shot hits on 100 and 110 only.
struct ShotCase {
    const char* what;
    int32_t period;
    int32_t delay;
    int32_t interval;
    int32_t frames;
    int32_t appearsAt;
    int32_t finishedAt;
    int32_t firstHit;
    size_t hits;
};

class AnimationAttackTimingTest : public testing::TestWithParam<ShotCase> {};

TEST_P(AnimationAttackTimingTest, AppearsPlaysOnceAndHitsOnItsInterval)
{
    const ShotCase& c = GetParam();
    FakeWorld world;
    FakePicture sheet(32, 32, c.frames);
    auto a = shot(c.period, c.delay, c.interval, &sheet, &world);
    const std::vector<AttackStep> steps = traceAttack(*a);
    ASSERT_EQ(static_cast<int32_t>(steps.size()), c.finishedAt) << c.what;
    for (size_t i = 0; i < steps.size(); ++i) {
        const int32_t u = static_cast<int32_t>(i) + 1;
        EXPECT_EQ(steps[i].flags, u < c.appearsAt ? MS_INVINCIBLE : MS_MOVE) << c.what << " update " << u;
        EXPECT_EQ(steps[i].x, 100) << "no velocity: it stays at its base";
        EXPECT_EQ(steps[i].y, 200);
    }
    const std::vector<int32_t> hits = hittingUpdates(steps);
    ASSERT_EQ(hits.size(), c.hits) << c.what;
    EXPECT_EQ(hits.front(), c.firstHit) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Shots, AnimationAttackTimingTest,
    testing::Values(ShotCase{"no delay", 1, 0, 1, 2, 1, 3, 1, 2},
                    // the partner's fire wheel: 100 frames in place, every tenth update
                    ShotCase{"fire wheel", 1, 27, 10, 100, 28, 128, 30, 10},
                    // the partner's thirteenth fire shot: 8 frames of 3 updates
                    ShotCase{"fire shot", 3, 90, 10, 8, 91, 113, 100, 2}),
    RowName{});

// With a single cell there is no later frame to wait for, so the period of 3 does not keep the
// shot alive.
TEST(AnimationAttackTest, AOneCellPictureIsItsOwnLastFrame)
{
    FakeWorld world;
    FakePicture single(64, 64, -1);
    auto a = shot(3, 0, 1, &single, &world);
    const std::vector<AttackStep> steps = traceAttack(*a);
    ASSERT_EQ(steps.size(), 1U);
    EXPECT_TRUE(steps[0].finished);
}

// With a delay of 4, a shot with a picture would first show on update 5; this one is already
// finished on update 4.
TEST(AnimationAttackTest, AShotWithoutAPictureEndsWhenItWouldShow)
{
    FakeWorld world;
    auto a = shot(3, 4, 1, nullptr, &world);
    const std::vector<AttackStep> steps = traceAttack(*a);
    EXPECT_EQ(steps.size(), 4U) << "its counter reached the delay";
}

// Played once, two frames at period 1 would finish on update 3. Looping, the shot goes on until it
// leaves the room: x is 670 on update 17, still within 640 + 32, and 680 on update 18.
TEST(AnimationAttackTest, ALoopingShotEndsOnlyOutsideTheRoom)
{
    FakeWorld world;  // 640 wide; a cell of 32 beyond the edge is still inside
    FakePicture sheet(32, 32, 2);
    auto a = shot(1, 0, 2, &sheet, &world, 500);
    a->looping = true;
    a->velocityX = 10.0F;
    const std::vector<AttackStep> steps = traceAttack(*a);
    ASSERT_EQ(steps.size(), 18U) << "x 680 lies outside";
    EXPECT_EQ(steps.back().x, 680);
    int32_t frameChanges = 0;
    for (size_t i = 1; i < steps.size(); ++i) {
        frameChanges += steps[i].frame != steps[i - 1].frame ? 1 : 0;
    }
    EXPECT_GT(frameChanges, 8) << "the sheet keeps repeating";
}

// Zero must not be used as a divisor for the interval. The shot appears on update 2 and its last
// frame comes on 2 + 3 x 2 = 8, so every visible update up to there hits.
TEST(AnimationAttackTest, AHitIntervalOfZeroHitsOnEveryUpdate)
{
    FakeWorld world;
    FakePicture sheet(32, 32, 4);
    auto a = shot(2, 1, 0, &sheet, &world);
    const std::vector<AttackStep> steps = traceAttack(*a);
    EXPECT_EQ(hittingUpdates(steps), (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8}));
}

// A shot that kept the shared pointer would change the alpha and frame of everything else using
// that view.
TEST(AnimationAttackTest, CopiesTheSharedViewAndLeavesItAlone)
{
    FakePicture sheet(32, 32, 100);
    Animation shared(&sheet);
    shared.setAlpha(150);
    shared.setFrame(4);
    AnimationAttack a(KIND_PLAYER_ATTACK, 1, 0, 10);
    a.setAnimation(&shared);
    ASSERT_NE(a.animation, &shared);
    EXPECT_EQ(a.animation->getAlpha(), 150);
    EXPECT_EQ(a.animation->getFrame(), 4);
    a.animation->setAlpha(20);
    a.animation->setFrame(9);
    EXPECT_EQ(shared.getAlpha(), 150);
    EXPECT_EQ(shared.getFrame(), 4);
}

struct DrawCase {
    int32_t mode;
    bool atOnce;
};

class AnimationAttackDrawTest : public testing::TestWithParam<DrawCase> {};

TEST_P(AnimationAttackDrawTest, DrawsTurnedAndScaledOnceVisible)
{
    const DrawCase& c = GetParam();
    FakeWorld world;
    FakePicture sheet(32, 32, 8);
    auto a = shot(3, 1, 1, &sheet, &world);
    a->drawMode = c.mode;
    a->angle = 45;
    a->scale = 2.0F;
    a->facingRight = true;
    a->showX = 40;
    a->showY = 60;
    // Starts as true so that the false expected below can only have come from the draw call.
    bool answer = true;
    EXPECT_TRUE(drawnBy(*a, &answer).empty()) << "hidden";
    EXPECT_FALSE(answer);
    traceAttack(*a, 2);
    const std::vector<DrawRequest> drawn = drawnBy(*a, &answer);
    EXPECT_TRUE(answer);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].atOnce, c.atOnce);
    // The mode is compared only for queued requests; both alpha modes draw at once.
    if (!c.atOnce) {
        EXPECT_EQ(drawn[0].mode, c.mode);
    }
    EXPECT_EQ(drawn[0].angle, 45);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 2.0F);
    EXPECT_FLOAT_EQ(drawn[0].scaleY, 2.0F);
    EXPECT_TRUE(drawn[0].flipX);
    EXPECT_EQ(drawn[0].x, 40);
    EXPECT_EQ(drawn[0].y, 60);
}

INSTANTIATE_TEST_SUITE_P(Modes, AnimationAttackDrawTest,
                         testing::Values(DrawCase{DRAW_ALPHA, true}, DrawCase{DRAW_ALPHA_POINT, true},
                                         DrawCase{DRAW_ADD, false}, DrawCase{DRAW_SUBTRACT, false}),
                         RowName{});

}  // namespace
}  // namespace morva::test
