/*
 * Checks the small counting, fading and frame-stepping helpers that timed attacks are built on,
 * first alone and then through three attack classes that count on an interval. The helpers keep no
 * state of their own here: a counter is passed in by reference and an animation by pointer, and
 * each call moves it on. The last test covers the guard for phases that should not be reached,
 * whose message box is limited by a shared instance.
 */
#include "classlib/util/RepeatedBoxGuard.h"
#include "enemies/attacks/AttackPhases.h"
#include "enemies/attacks/Lightning.h"
#include "enemies/attacks/MiniBlackHoll.h"
#include "enemies/attacks/Thunder.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using morva::action::obj::attack::AttackPhases;

TEST(AttackPhasesTest, TheTwoDelayWaitsCountEveryUpdate)
{
    int32_t past = 0;
    int32_t onto = 0;
    std::vector<int32_t> pastFrom;
    std::vector<int32_t> ontoAt;
    for (int32_t u = 1; u <= 6; ++u) {
        // Both helpers add one on each call, so past the delay of 3 they first answer on call 4.
        // One stays true from then on, the other is true on that call alone, yet its counter still
        // runs on to 6.
        if (AttackPhases::countPastDelay(past, 3)) {
            pastFrom.push_back(u);
        }
        if (AttackPhases::countOntoDelay(onto, 3)) {
            ontoAt.push_back(u);
        }
    }
    EXPECT_EQ(pastFrom, (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(ontoAt, (std::vector<int32_t>{4}));
    EXPECT_EQ(past, 6);
    EXPECT_EQ(onto, 6);
}

// A per-level interval left 0 (a level outside the five) beats on every
// count instead of taking a remainder by zero; so does a negative one.
TEST(AttackPhasesTest, AnIntervalBelowOneBeatsOnEveryCount)
{
    for (int32_t interval : {0, -4, 1}) {
        for (int32_t count : {0, 1, 7, 30}) {
            EXPECT_TRUE(AttackPhases::onBeat(count, interval)) << interval << " " << count;
        }
    }
    EXPECT_TRUE(AttackPhases::onBeat(12, 6));
    EXPECT_FALSE(AttackPhases::onBeat(13, 6));
    // Zero leaves no remainder, so the starting count is itself a beat.
    EXPECT_TRUE(AttackPhases::onBeat(0, 6));
}

TEST(AttackPhasesTest, FadesAndFramesStayInRange)
{
    FakePicture sheet(32, 32, 4);
    Animation shown(&sheet);
    // Each shift starts from the alpha the last one left: 255 - 70 = 185, 185 - 300 stops at 0,
    // and 0 + 400 stops at 255.
    EXPECT_EQ(AttackPhases::shiftAlpha(&shown, -70), 185);
    EXPECT_EQ(AttackPhases::shiftAlpha(&shown, -300), 0);
    EXPECT_EQ(AttackPhases::shiftAlpha(&shown, 400), 255);
    EXPECT_EQ(AttackPhases::shiftAlpha(nullptr, 10), 0) << "nothing left to fade";
    // Rewinding leaves the animation ahead of its first frame, which is why the next advance lands
    // on frame 0 and reports no wrap.
    AttackPhases::rewind(&shown);
    EXPECT_FALSE(AttackPhases::advanceFrame(&shown));
    EXPECT_EQ(shown.getFrame(), 0);
    AttackPhases::showLastFrame(&shown);
    EXPECT_TRUE(AttackPhases::showsLastFrame(&shown));
    EXPECT_TRUE(AttackPhases::advanceFrame(&shown)) << "wraps after the last";
    EXPECT_EQ(shown.getFrame(), 0);
    AttackPhases::showLastFrame(&shown);
    // From frame 3 the steps land on 2, 1 and 0; true means the first frame has been reached.
    EXPECT_FALSE(AttackPhases::stepBack(&shown));
    EXPECT_FALSE(AttackPhases::stepBack(&shown));
    EXPECT_TRUE(AttackPhases::stepBack(&shown));
    EXPECT_TRUE(AttackPhases::stepBack(&shown)) << "stays on the first";
}

// The rule holds in every class that counts on a per-level interval.
TEST(AttackPhasesTest, ObjectsGivenAnIntervalOfZeroHitOnEveryUpdate)
{
    FakeWorld world;
    FakePicture sheet(64, 64, 128);
    attack::irene::Lightning bolt(KIND_ENEMY_ATTACK, 0, 0, 10, 1.0F);
    bolt.owner = &world;
    bolt.x = bolt.y = 200;
    bolt.setTexture(&sheet);
    std::vector<AttackStep> steps = traceAttack(bolt);
    EXPECT_EQ(hittingUpdates(steps), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    attack::berferm::MiniBlackHoll hole(KIND_ENEMY_ATTACK, 0, 0, nullptr);
    hole.owner = &world;
    hole.x = hole.y = 200;
    hole.period = 1;
    Animation holes(&sheet);
    hole.setAnimation(&holes);
    hole.setHitRect(0, 0, -10, 10, -10, 10);
    steps = traceAttack(hole, 20);
    // The trace is cut at 20 updates, so 20 hits mean that not one was skipped.
    EXPECT_EQ(hittingUpdates(steps).size(), 20U);

    // A thunder given a frame period of 0 steps its frame on every count.
    attack::melmil::Thunder thunder(KIND_ENEMY_ATTACK, 0, 0);
    thunder.owner = &world;
    thunder.x = thunder.y = 200;
    FakePicture bolts(128, 128, 4);
    Animation boltShown(&bolts);
    thunder.setup(&boltShown, 1.0F, 0);
    steps = traceAttack(thunder);
    EXPECT_EQ(steps.size(), 7U);
}

class AttackGuardBoxTest : public HeadlessTest {};

// Once per visit of a scene: a new visit shows it again.
TEST_F(AttackGuardBoxTest, ShowsEachCaptionOncePerVisit)
{
    auto& boxes = headless().boxRecorder();
    // Two answers are queued for the two boxes expected; the four repeats open none and so use
    // none up.
    boxes.script(platform::ThreadKind::Main, u"Flare::updateAttack()", platform::kBoxOk);
    boxes.script(platform::ThreadKind::Main, u"Flare::updateAttack()", platform::kBoxOk);
    for (int i = 0; i < 5; ++i) {
        AttackPhases::guardPhase(u"Flare::updateAttack()");
    }
    EXPECT_EQ(boxes.records().size(), 1U);
    // Of the five calls the first opened the box and the other four were only counted.
    EXPECT_EQ(kolt::util::RepeatedBoxGuard::getInstance()->repeats(), 4);
    // A new visit forgets the captions already shown, so the sixth call opens a box again under
    // the same one.
    kolt::util::RepeatedBoxGuard::newVisit();
    AttackPhases::guardPhase(u"Flare::updateAttack()");
    const auto records = boxes.records();
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[1].request.caption, u"Flare::updateAttack()");
    EXPECT_EQ(records[1].request.text, u"通っちゃダメな箇所を取ってるよ！");
}

}  // namespace
}  // namespace morva::test
