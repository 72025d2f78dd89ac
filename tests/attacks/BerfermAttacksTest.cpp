#include "action/obj/AttackAttribute.h"
#include "enemies/attacks/MiniBlackHoll.h"
#include "enemies/attacks/ZanWave.h"
#include "tests/action/TestChara.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using morva::action::obj::attack::berferm::MiniBlackHoll;
using morva::action::obj::attack::berferm::ZanWave;

// A hole as its makers fill it: the period before the picture.
std::unique_ptr<MiniBlackHoll> hole(int32_t delay, int32_t interval, int32_t period, IPicture* picture,
                                    IObjectWorld* world, CharaObject* pulled = nullptr)
{
    auto made = std::make_unique<MiniBlackHoll>(KIND_ENEMY_ATTACK, delay, interval, pulled);
    made->owner = world;
    made->x = 300;
    made->y = 200;
    made->period = period;
    Animation shown(picture);
    made->setAnimation(&shown);
    made->scale = 10.0F;
    made->setHitRect(0, 0, -70, 70, -70, 70);
    return made;
}

TEST(MiniBlackHollTest, ItsConstructorFillsWhatItsMakersSet)
{
    TestChara target;
    MiniBlackHoll h(KIND_PLAYER_ATTACK, 7, 6, &target);
    EXPECT_EQ(h.kind, KIND_PLAYER_ATTACK);
    EXPECT_EQ(h.counter, 0);
    EXPECT_EQ(h.delayFrames, 7);
    EXPECT_EQ(h.activeFrames, 0);
    EXPECT_EQ(h.hitInterval, 6);
    EXPECT_EQ(h.fadeStep, 0);
    EXPECT_EQ(h.pullTarget.get(), &target);
    EXPECT_TRUE(h.persistent);
    EXPECT_EQ(h.attribute, ATTRIBUTE_4096);
    EXPECT_EQ(h.motionFlags, MS_INVINCIBLE);
}

struct HoleCase {
    int32_t delay;
    int32_t interval;
    int32_t period;
    int32_t frames;
    int32_t activeFrames;
};

class MiniBlackHollTraceTest : public testing::TestWithParam<HoleCase> {};

// Waits its delay, is active period x frames + delay - 30 updates, hitting
// on the active counts that are multiples of its interval, and fades from
// alpha 100 by 4 in 25 updates, hitting nothing.
TEST_P(MiniBlackHollTraceTest, WaitsHitsOnItsBeatAndFades)
{
    const HoleCase& c = GetParam();
    FakeWorld world;
    FakePicture sheet(64, 64, c.frames);
    auto h = hole(c.delay, c.interval, c.period, &sheet, &world);
    EXPECT_EQ(h->activeFrames, c.activeFrames);
    EXPECT_EQ(h->animation->getAlpha(), 100);
    const std::vector<AttackStep> steps = traceAttack(*h);
    const int32_t activeFrom = c.delay + 1;
    const int32_t fadeFrom = activeFrom + c.activeFrames;
    ASSERT_EQ(static_cast<int32_t>(steps.size()), fadeFrom + 25);
    const std::vector<PhaseRun> expected = {
        {MS_INVINCIBLE, 1, c.delay}, {MS_MOVE, activeFrom, fadeFrom - 1}, {MS_DISAPPEAR, fadeFrom, fadeFrom + 25}};
    std::vector<PhaseRun> runs = phaseRuns(steps);
    if (c.delay == 0) {
        runs.insert(runs.begin(), PhaseRun{MS_INVINCIBLE, 1, 0});
    }
    EXPECT_EQ(runs, expected);
    // In the update it turns active its maker's no-hit byte still holds.
    std::vector<int32_t> hits{activeFrom};
    for (int32_t count = c.interval; count < c.activeFrames; count += c.interval) {
        hits.push_back(activeFrom + count);
    }
    EXPECT_EQ(hittingUpdates(steps), hits);
    EXPECT_EQ(steps[fadeFrom].alpha, 96);
    EXPECT_EQ(steps.back().alpha, 0);
    for (const AttackStep& s : steps) {
        EXPECT_EQ(s.x, 300);
        EXPECT_EQ(s.y, 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Holes, MiniBlackHollTraceTest,
                         testing::Values(HoleCase{0, 6, 2, 128, 226}, HoleCase{10, 25, 2, 128, 236},
                                         HoleCase{0, 1, 1, 128, 98}),
                         RowName{});

struct PullCase {
    const char* name;
    int32_t flags;
    int32_t x;
    int32_t y;
    int32_t pulledX;
    int32_t pulledY;
};

class MiniBlackHollPullTest : public testing::TestWithParam<PullCase> {};

// Two pixels an update towards the hole; upward or downward only while the
// target is in the air and not flinching; a target right on the hole goes
// to the right.
TEST_P(MiniBlackHollPullTest, DragsItsTargetTwoPixelsAnUpdate)
{
    const PullCase& c = GetParam();
    FakeWorld world;
    FakePicture sheet(64, 64, 128);
    TestChara target;
    target.x = c.x;
    target.y = c.y;
    target.motionFlags = c.flags;
    auto h = hole(0, 6, 2, &sheet, &world, &target);
    traceAttack(*h, 1);
    EXPECT_EQ(target.x, c.x) << "nobody is pulled while it waits";
    traceAttack(*h, 1);
    EXPECT_EQ(target.x, c.pulledX);
    EXPECT_EQ(target.y, c.pulledY);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, MiniBlackHollPullTest,
    testing::Values(PullCase{"standing_right", MS_STAND, 400, 150, 398, 150},
                    PullCase{"standing_left", MS_STAND, 200, 250, 202, 250},
                    PullCase{"on_the_hole", MS_STAND, 300, 200, 302, 200},
                    PullCase{"jumping_above", MS_JUMP, 400, 150, 398, 152},
                    PullCase{"jumping_below", MS_JUMP, 200, 250, 202, 248},
                    PullCase{"jumping_level", MS_JUMP, 200, 200, 202, 202},
                    PullCase{"flinching_in_the_air", MS_JUMP | MS_DAMAGE, 400, 150, 398, 150}),
    [](const testing::TestParamInfo<PullCase>& info) { return std::string(info.param.name); });

TEST(MiniBlackHollTest, ATargetThatHasLeftTheWorldIsNoLongerPulledNorTouched)
{
    FakeWorld world;
    FakePicture sheet(64, 64, 128);
    auto target = std::make_unique<TestChara>();
    target->x = 400;
    auto h = hole(0, 6, 2, &sheet, &world, target.get());
    traceAttack(*h, 2);
    EXPECT_EQ(target->x, 398);
    target.reset();
    EXPECT_EQ(h->pullTarget.get(), nullptr);
    EXPECT_EQ(traceAttack(*h, 5).size(), 5U);
}

TEST(MiniBlackHollTest, IsDrawnSubtractedUnmirroredOnceActiveAndNothingAtAlphaZero)
{
    FakeWorld world;
    FakePicture sheet(64, 64, 128);
    auto h = hole(2, 6, 2, &sheet, &world);
    h->facingRight = true;
    h->angle = 90;
    bool answer = true;
    EXPECT_TRUE(drawnBy(*h, &answer).empty());
    EXPECT_FALSE(answer) << "hidden while it waits";
    traceAttack(*h, 3);
    std::vector<DrawRequest> drawn = drawnBy(*h, &answer);
    EXPECT_TRUE(answer);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].mode, DRAW_SUBTRACT);
    EXPECT_FALSE(drawn[0].atOnce);
    EXPECT_FALSE(drawn[0].flipX);
    EXPECT_EQ(drawn[0].angle, 0);
    EXPECT_EQ(drawn[0].alpha, 100);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 10.0F);
    EXPECT_FLOAT_EQ(drawn[0].scaleY, 10.0F);
    h->animation->setAlpha(0);
    EXPECT_TRUE(drawnBy(*h, &answer).empty());
    EXPECT_TRUE(answer);
}

std::unique_ptr<ZanWave> wave(int32_t delay, int32_t interval, float speed, int32_t decay, float deceleration,
                              bool right, IPicture* picture, IObjectWorld* world)
{
    auto made = std::make_unique<ZanWave>(KIND_ENEMY_ATTACK, delay, interval, speed, decay, deceleration);
    made->owner = world;
    made->facingRight = right;
    made->x = 300;
    made->y = 200;
    made->setTexture(picture);
    made->setHitRect(-43, 3, -30, 30, -110, 110);
    return made;
}

struct WaveCase {
    int32_t delay;
    int32_t interval;
    float speed;
    int32_t decay;
    float deceleration;
    bool right;
    int32_t stopUpdate;  // the first update with no speed left
    int32_t lastUpdate;
};

class ZanWaveTest : public testing::TestWithParam<WaveCase> {};

// Hidden and still for its delay; from the update after it, moving at its
// speed until the decay delay has passed, then slowing; from the update it
// stops, fading 20 an update (13 updates from 255) and hitting nothing. With
// a delay of 24 it moves from update 25 and stops in update 45.
TEST_P(ZanWaveTest, WaitsTravelsSlowsAndFadesOnceStopped)
{
    const WaveCase& c = GetParam();
    FakeWorld world;
    FakePicture picture(128, 128, 4);
    auto w = wave(c.delay, c.interval, c.speed, c.decay, c.deceleration, c.right, &picture, &world);
    const std::vector<AttackStep> steps = traceAttack(*w);
    ASSERT_EQ(static_cast<int32_t>(steps.size()), c.lastUpdate);
    EXPECT_TRUE(steps.back().finished);
    const float sign = c.right ? 1.0F : -1.0F;
    int32_t travelled = 0;
    std::vector<int32_t> hits;
    for (int32_t u = 1; u <= c.lastUpdate; ++u) {
        const AttackStep& s = steps[u - 1];
        EXPECT_EQ(s.flags, u <= c.delay ? MS_INVINCIBLE : MS_MOVE) << "update " << u;
        if (u < c.delay) {
            EXPECT_EQ(s.vx, 0.0F) << "update " << u;
        } else if (u < c.stopUpdate) {
            // Its speed is set on the last hidden update already, so it
            // moves from the update it appears.
            EXPECT_GT(s.vx * sign, 0.0F) << "update " << u;
            EXPECT_EQ(s.alpha, 255) << "update " << u;
            if (u > c.delay && u % c.interval == 0) {
                hits.push_back(u);
            }
        } else {
            EXPECT_EQ(s.vx, 0.0F) << "update " << u;
            EXPECT_EQ(s.alpha, std::max(255 - 20 * (u - c.stopUpdate + 1), 0)) << "update " << u;
        }
        EXPECT_EQ(s.x, 300 + travelled) << "update " << u;
        // Each update moves it by the whole part of its speed.
        travelled += static_cast<int32_t>(s.vx);
    }
    EXPECT_EQ(c.lastUpdate - c.stopUpdate + 1, 13);
    EXPECT_EQ(hittingUpdates(steps), hits);
}

INSTANTIATE_TEST_SUITE_P(
    Waves, ZanWaveTest,
    testing::Values(WaveCase{24, 1, 1.0F, 20, 1.0F, true, 45, 57}, WaveCase{24, 1, 1.0F, 20, 1.0F, false, 45, 57},
                    // The partner's: 50 updates at 2, then it stops at the first slowing step.
                    WaveCase{25, 1, 2.0F, 50, 3.0F, true, 76, 88},
                    // Slowing by halves: 4, 3.5, ... 0.5, then 0.
                    WaveCase{10, 4, 4.0F, 5, 0.5F, false, 23, 35}),
    RowName{});

TEST(ZanWaveTest, StartsItsAnimationWhenItAppearsAndIsDrawnAtOnce)
{
    FakeWorld world;
    FakePicture picture(128, 128, 4);
    auto w = wave(3, 1, 1.0F, 20, 1.0F, true, &picture, &world);
    EXPECT_TRUE(w->persistent);
    EXPECT_EQ(w->attribute, ATTRIBUTE_512);
    EXPECT_EQ(w->drawMode, DRAW_ALPHA_POINT);
    w->animating = false;
    traceAttack(*w, 3);
    EXPECT_TRUE(drawnBy(*w).empty());
    EXPECT_FALSE(w->animating);
    traceAttack(*w, 1);
    EXPECT_TRUE(w->animating);
    EXPECT_TRUE(w->advanceFrames);
    const std::vector<DrawRequest> drawn = drawnBy(*w);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_TRUE(drawn[0].atOnce);
    EXPECT_TRUE(drawn[0].flipX);
}

}  // namespace
}  // namespace morva::test
