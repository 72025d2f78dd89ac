/*
 * Steps the four blood attacks through a fake world and checks them against hand-counted update
 * numbers. Small builders fill an attack the way its makers would, traceAttack advances it and
 * records a step per update, and hittingUpdates reduces those steps to the updates that could
 * hurt. Tracing the same attack again resumes where the last trace stopped, so several tests run
 * it in stages with an event in between. Update numbers start at 1 and step indexes at 0, so
 * steps[n] is the state after update n + 1. Worlds and pictures are declared before the attack
 * that points to them, so they are destroyed after it.
 */
#include "action/obj/AnimationEffect.h"
#include "action/obj/AttackAttribute.h"
#include "action/obj/ExpandEffect.h"
#include "enemies/attacks/BloodyVampire.h"
#include "enemies/attacks/FlameTower.h"
#include "enemies/attacks/FlareBurst.h"
#include "enemies/attacks/HellFlame.h"
#include "tests/action/TestChara.h"
#include "tests/attacks/AttackSteps.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using namespace morva::action::obj::attack::blood;

// The caller owns the tower but keeps owning the picture and the world, which the tower only
// points to, so both have to outlive it.
std::unique_ptr<FlameTower> tower(int32_t interval, int32_t loops, IPicture* picture, IObjectWorld* world,
                                  bool right = true)
{
    auto made = std::make_unique<FlameTower>(KIND_ENEMY_ATTACK, interval, loops);
    made->owner = world;
    made->facingRight = right;
    made->x = 300;
    made->y = 200;
    made->setTexture(picture);
    made->setHitRect(0, 0, -15, 15, -120, 120);
    return made;
}

struct TowerCase {
    int32_t loops;
    int32_t lastUpdate;
    // Updates on frames 3 .. 12: 30 a pass, but the first of two passes is
    // cut short on frame 12's first update.
    int32_t crept;
};

class FlameTowerTest : public testing::TestWithParam<TowerCase> {};

// Its 15-frame sheet at three updates a frame, frames 3 .. 12 once more per
// loop beyond the first; finished on the update that finds frame 14 shown.
TEST_P(FlameTowerTest, BurnsThroughItsLoopsCreepingForward)
{
    const TowerCase& c = GetParam();
    FakeWorld world;
    FakePicture sheet(128, 128, 15);
    // Each direction gets a fresh tower, because a finished one cannot show the run again; the
    // distance crept must be the same with the sign turned.
    for (bool right : {true, false}) {
        auto t = tower(4, c.loops, &sheet, &world, right);
        EXPECT_FALSE(t->animating) << "the sheet waits for the tower to start";
        const std::vector<AttackStep> steps = traceAttack(*t);
        ASSERT_EQ(static_cast<int32_t>(steps.size()), c.lastUpdate);
        EXPECT_TRUE(steps.back().finished);
        EXPECT_EQ(steps.back().frame, 14);
        EXPECT_EQ(steps[0].flags, MS_MOVE);
        EXPECT_EQ(steps.back().x, 300 + (right ? c.crept : -c.crept));
    }
}

// The second loop adds 71 - 44 = 27 updates and also 27 pixels, so the tower creeps one pixel for
// each update spent on the looping frames.
INSTANTIATE_TEST_SUITE_P(Towers, FlameTowerTest,
                         testing::Values(TowerCase{1, 44, 30}, TowerCase{2, 71, 27 + 30}), RowName{});

// Counts 1 .. 3 hit, 4 .. 7 do not, 8 .. 11 do, and so on.
TEST(FlameTowerTest, HitsInAlternatingWindows)
{
    FakeWorld world;
    FakePicture sheet(128, 128, 15);
    auto t = tower(4, 1, &sheet, &world);
    const std::vector<AttackStep> steps = traceAttack(*t);
    std::vector<int32_t> expected;
    // The quotient u / 4 numbers the windows and the even ones hit. Counting starts at 1, so
    // window 0 has only three updates; the last hitting window is 40 to 43, right before update 44
    // finishes the tower.
    for (int32_t u = 1; u < 44; ++u) {
        if ((u / 4) % 2 == 0) {
            expected.push_back(u);
        }
    }
    EXPECT_EQ(hittingUpdates(steps), expected);
}

// The tower is drawn only after its first update has started it. The angle of 30 is there to be
// ignored: the request must carry 0, and the doubling must touch the height alone.
TEST(FlameTowerTest, IsDrawnAtOnceTwiceAsTallOnceBurning)
{
    FakeWorld world;
    FakePicture sheet(128, 128, 15);
    auto t = tower(4, 1, &sheet, &world);
    t->angle = 30;
    EXPECT_TRUE(drawnBy(*t).empty());
    traceAttack(*t, 1);
    const std::vector<DrawRequest> drawn = drawnBy(*t);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_TRUE(drawn[0].atOnce);
    EXPECT_TRUE(drawn[0].flipX);
    EXPECT_EQ(drawn[0].angle, 0);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 1.0F);
    EXPECT_FLOAT_EQ(drawn[0].scaleY, 2.0F);
}

// Keeps what a burst points to, its world, pictures and target, in one place. Tests declare the
// rig before the burst, so the burst is destroyed first.
struct BurstRig {
    FakeWorld world;
    FakePicture trail{64, 64, -1};
    FakePicture blast{64, 64, 13};
    TestChara target;

    std::unique_ptr<FlareBurst> burst(float speed, int32_t interval, int32_t life)
    {
        auto made = std::make_unique<FlareBurst>(&target, speed, interval, life);
        made->owner = &world;
        made->x = 100;
        made->y = 200;
        made->setHitRect(0, 0, -15, 15, -15, 15);
        // These two views are locals that end with this call while the burst lives on, so
        // setPictures must not keep their addresses. The pictures behind them belong to the rig
        // and stay valid. The trail goes first, the blast second.
        Animation trailShown(&trail);
        Animation blastShown(&blast);
        made->setPictures(&trailShown, &blastShown);
        // The burst begins in the waiting state; its first update only switches it to MS_MOVE,
        // which is why flying updates are counted from update 2.
        made->motionFlags = MS_INVINCIBLE;
        return made;
    }
};

struct StepCase {
    const char* name;
    int32_t targetDx;
    int32_t targetDy;
    int32_t stepX;
    int32_t stepY;
};

class FlareBurstStepTest : public testing::TestWithParam<StepCase> {};

// Every third update a step of 18 along the whole-degree heading: 18 on an
// axis, 12 each way on an exact diagonal (12.7 cut), and to the right for a
// target right on it.
TEST_P(FlareBurstStepTest, StepsTowardsItsTargetOnItsBeat)
{
    const StepCase& c = GetParam();
    BurstRig rig;
    auto b = rig.burst(18.0F, 3, 100);
    rig.target.x = 100 + c.targetDx;
    rig.target.y = 200 + c.targetDy;
    // Update 1 starts the flight and updates 2, 3 and 4 are the flying ones, so with an interval
    // of 3 the first step falls in update 4, which is steps[3].
    const std::vector<AttackStep> steps = traceAttack(*b, 4);
    EXPECT_EQ(steps[0].flags, MS_MOVE);
    EXPECT_EQ(steps[2].x, 100) << "nothing before the third flying update";
    EXPECT_EQ(steps[3].x, 100 + c.stepX);
    EXPECT_EQ(steps[3].y, 200 + c.stepY);
}

// Positive y points down the screen, so the "up" row has a negative step.
INSTANTIATE_TEST_SUITE_P(Headings, FlareBurstStepTest,
                         testing::Values(StepCase{"right", 300, 0, 18, 0}, StepCase{"left", -300, 0, -18, 0},
                                         StepCase{"down", 0, 300, 0, 18}, StepCase{"up", 0, -300, 0, -18},
                                         StepCase{"diagonal", 200, 200, 12, 12}, StepCase{"on_it", 0, 0, 18, 0}),
                         [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// With a life of 30 the burst flies in updates 2 to 31, so 31 updates end exactly on the
// explosion. Puffs fall on flying counts 10, 20 and 30, the last in the same update as the
// explosion.
TEST(FlareBurstTest, LeavesAPuffEveryTenthUpdateAndExplodesWhenItsLifeRunsOut)
{
    BurstRig rig;
    rig.target.x = 1000;
    rig.target.y = 200;
    // Only the value of this pointer is compared, to see the burst pass its sound on to its puffs.
    // No sound object stands behind it, so nothing may be called through it.
    kolt::sound::ISound* sound = reinterpret_cast<kolt::sound::ISound*>(&rig);
    auto b = rig.burst(6.0F, 1, 30);
    b->facingRight = true;
    b->sound = sound;
    EXPECT_EQ(b->animation->getAlpha(), 0) << "unseen while it flies";
    const std::vector<AttackStep> flying = traceAttack(*b, 31);
    ASSERT_EQ(rig.world.effects.size(), 3U);
    for (size_t i = 0; i < 3; ++i) {
        auto* puff = dynamic_cast<ExpandEffect*>(rig.world.effects[i].get());
        ASSERT_NE(puff, nullptr);
        EXPECT_EQ(puff->drawMode, DRAW_ADD);
        EXPECT_EQ(puff->frames, 10);
        EXPECT_FLOAT_EQ(puff->scale, 0.5F);
        EXPECT_EQ(puff->currentPicture(), &rig.trail);
        EXPECT_EQ(puff->sound, sound);
        EXPECT_TRUE(puff->facingRight);
        // Flying count 10 is update 11, hence index 10 for the first puff. By then the burst has
        // made ten steps of 6 and stands at 160, which puts the puff at 150.
        const int32_t burstX = flying[10 * (i + 1)].x;
        EXPECT_EQ(puff->x, burstX - 10) << "behind it, facing right";
        EXPECT_EQ(puff->y, 190);
    }
    EXPECT_EQ(flying[30].flags, MS_DISAPPEAR);
    EXPECT_TRUE(flying[30].noHit);
    EXPECT_FLOAT_EQ(flying[30].scale, 2.0F);
    EXPECT_EQ(flying[30].alpha, 255);
    EXPECT_EQ(b->period, 10);
    // Then its explosion: a frame an update (and one more every tenth tick).
    const std::vector<AttackStep> blast = traceAttack(*b);
    EXPECT_TRUE(blast.back().finished);
    // The blast sheet has 13 frames, and the extra frame can shorten the run by one update, so
    // both 12 and 13 are accepted.
    EXPECT_LE(blast.size(), 13U);
    EXPECT_GE(blast.size(), 12U);
    EXPECT_TRUE(hittingUpdates(blast).empty());
}

// The life of 300 is far from over after five updates, so only the touch can have caused the
// explosion. Frame and counter are set back, so the blast plays from its beginning instead of
// going on from the flight's count.
TEST(FlareBurstTest, TouchingSomethingExplodesItAtOnce)
{
    BurstRig rig;
    auto b = rig.burst(6.0F, 1, 300);
    traceAttack(*b, 5);
    b->onCollide();
    EXPECT_EQ(b->motionFlags, MS_DISAPPEAR);
    EXPECT_TRUE(b->noHit);
    EXPECT_EQ(b->animation->getFrame(), -1);
    EXPECT_EQ(b->counter, 0);
}

TEST(FlareBurstTest, AChasedCharacterThatLeftStopsItsStepsButNotItsLife)
{
    BurstRig rig;
    // The chased character is owned here and not taken from the rig, so that it can be destroyed
    // in mid-flight; the burst is therefore built by hand, without pictures.
    auto chased = std::make_unique<TestChara>();
    chased->x = 600;
    chased->y = 200;
    auto b = std::make_unique<FlareBurst>(chased.get(), 6.0F, 1, 20);
    b->owner = &rig.world;
    b->x = 100;
    b->y = 200;
    b->motionFlags = MS_INVINCIBLE;
    traceAttack(*b, 3);
    // Update 1 only starts the flight, so two steps of 6 have been made: 100 + 12.
    EXPECT_EQ(b->x, 112);
    chased.reset();
    // 3 + 18 = 21 updates are one to start and the full life of 20, so the burst still explodes on
    // time although it no longer moves.
    const std::vector<AttackStep> steps = traceAttack(*b, 18);
    EXPECT_EQ(steps.back().x, 112);
    EXPECT_EQ(steps.back().flags, MS_DISAPPEAR);
}

// Covers three answers of draw: false with no request while waiting, true with no request while
// flying at alpha 0, and one request once it has exploded. Unlike the tower, the burst passes its
// angle on.
TEST(FlareBurstTest, IsQueuedAddedOnlyOnceVisible)
{
    BurstRig rig;
    auto b = rig.burst(6.0F, 1, 300);
    bool answer = false;
    EXPECT_TRUE(drawnBy(*b, &answer).empty());
    EXPECT_FALSE(answer);
    traceAttack(*b, 2);
    EXPECT_TRUE(drawnBy(*b, &answer).empty());
    EXPECT_TRUE(answer) << "unseen, but drawn";
    b->onCollide();
    b->angle = 20;
    const std::vector<DrawRequest> drawn = drawnBy(*b);
    ASSERT_EQ(drawn.size(), 1U);
    EXPECT_EQ(drawn[0].mode, DRAW_ADD);
    EXPECT_FALSE(drawn[0].atOnce);
    EXPECT_EQ(drawn[0].angle, 20);
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 2.0F);
}

// Both numbers shift with the delay: the hit comes at delay + 15 and the end at delay + 23. With a
// delay of 10 the flame is hidden in updates 1 to 10, appears in 11 and hits in 25.
struct FlameCase {
    int32_t delay;
    int32_t hitUpdate;
    int32_t lastUpdate;
};

class HellFlameTest : public testing::TestWithParam<FlameCase> {};

// Hidden for its delay, then its sheet once; it can hit in one update only,
// 5 x 3 updates after it burst out.
TEST_P(HellFlameTest, HitsInOneUpdateOnly)
{
    const FlameCase& c = GetParam();
    FakeWorld world;
    FakePicture sheet(64, 64, 8);
    HellFlame flame(c.delay);
    flame.owner = &world;
    flame.setTexture(&sheet);
    flame.x = 300;
    flame.y = 200;
    flame.setHitRect(0, 0, -25, 25, -25, 25);
    const std::vector<AttackStep> steps = traceAttack(flame);
    ASSERT_EQ(static_cast<int32_t>(steps.size()), c.lastUpdate);
    EXPECT_TRUE(steps.back().finished);
    EXPECT_EQ(hittingUpdates(steps), (std::vector<int32_t>{c.hitUpdate}));
    EXPECT_EQ(steps[c.delay].flags, MS_MOVE);
    // Without a delay there is no hidden update, and the index below would be -1.
    if (c.delay > 0) {
        EXPECT_EQ(steps[c.delay - 1].flags, MS_INVINCIBLE);
    }
}

INSTANTIATE_TEST_SUITE_P(Flames, HellFlameTest,
                         testing::Values(FlameCase{0, 15, 23}, FlameCase{10, 25, 33}, FlameCase{60, 75, 83}), RowName{});

// A maker whose splash picture dies with it.
class Biter : public TestChara {
public:
    FakePicture splashPicture{64, 64, 30};
    // Declared after the picture it views, so it is built second and destroyed first.
    Animation splash{&splashPicture};
};

// No box is set here, unlike in the other builders: the one the tests find comes from the bite
// itself. The maker may die before the bite does.
std::unique_ptr<BloodyVampire> bite(CharaObject* maker, int32_t heal, Animation* splash, IObjectWorld* world)
{
    auto made = std::make_unique<BloodyVampire>(maker, heal);
    made->owner = world;
    made->x = 300;
    made->y = 200;
    made->setup(splash);
    return made;
}

// Five updates of waiting, fifteen active: the bite can hit in the active
// updates 6 to 10 (and in the update it turns active, as its maker left it
// hittable); one that misses is finished in its 21st update.
TEST(BloodyVampireTest, BitesOnlyInItsWindow)
{
    FakeWorld world;
    Biter maker;
    auto b = bite(&maker, 10, &maker.splash, &world);
    EXPECT_FALSE(b->persistent);
    EXPECT_EQ(b->attribute, ATTRIBUTE_512);
    ASSERT_EQ(b->hitRects.size(), 1U);
    EXPECT_EQ(b->hitRects[0].offsetX, -23);
    EXPECT_EQ(b->hitRects[0].offsetY, 16);
    EXPECT_EQ(b->hitRects[0].right, 41);
    EXPECT_EQ(b->hitRects[0].bottom, 10);
    bool answer = true;
    EXPECT_TRUE(drawnBy(*b, &answer).empty()) << "it has no picture";
    EXPECT_FALSE(answer);
    const std::vector<AttackStep> steps = traceAttack(*b);
    ASSERT_EQ(steps.size(), 21U);
    EXPECT_TRUE(steps.back().finished);
    // Update 6 turns the bite active and is active count 0, so counts 6 to 10 are updates 12 to
    // 16. The end follows from 5 waiting updates, 15 active ones and the one that reports
    // finished.
    EXPECT_EQ(hittingUpdates(steps), (std::vector<int32_t>{6, 12, 13, 14, 15, 16}));
}

struct HealCase {
    int32_t hp;
    int32_t heal;
    int32_t healed;
};

class BloodyVampireHealTest : public testing::TestWithParam<HealCase> {};

TEST_P(BloodyVampireHealTest, AHitSplashesTheVictimAndHealsTheMakerUpToItsFullHealth)
{
    const HealCase& c = GetParam();
    FakeWorld world;
    FakePicture spark(32, 32, -1);
    Biter maker;
    maker.hp = c.hp;
    maker.maxHp = 100;
    auto b = bite(&maker, c.heal, &maker.splash, &world);
    b->facingRight = true;
    b->setSparkTexture(&spark);
    // The hit is reported directly, without any updates, so the effects and the healing come from
    // onHit alone.
    b->onHit(330, 210);
    EXPECT_EQ(maker.hp, c.healed);
    ASSERT_EQ(world.effects.size(), 2U);
    EXPECT_EQ(world.effects[0]->currentPicture(), &spark) << "the spark first";
    auto* splash = dynamic_cast<AnimationEffect*>(world.effects[1].get());
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->drawMode, DRAW_ALPHA);
    EXPECT_EQ(splash->period, 1);
    EXPECT_EQ(splash->x, 330);
    EXPECT_EQ(splash->y, 210);
    EXPECT_TRUE(splash->facingRight);
    EXPECT_FLOAT_EQ(splash->scale, 3.0F);
    EXPECT_EQ(splash->currentPicture(), &maker.splashPicture);
    // The splash must advance an animation of its own; sharing the maker's would tie its frames to
    // the maker's copy.
    EXPECT_NE(splash->animation, &maker.splash) << "a view of its own";
    EXPECT_EQ(splash->animation->getFrame(), -1);
}

// The rows cover a plain heal, one cut from 105 to 100, one at full health that changes nothing,
// and one that lands exactly on the maximum.
INSTANTIATE_TEST_SUITE_P(Heals, BloodyVampireHealTest,
                         testing::Values(HealCase{50, 10, 60}, HealCase{95, 10, 100}, HealCase{100, 10, 100},
                                         HealCase{20, 80, 100}),
                         RowName{});

// The bite outlives its maker (a shadow boss's death leaves the lists): a
// hit then heals nobody and reads nothing of the maker's, which the
// sanitizer would catch.
TEST(BloodyVampireTest, ABiteWhoseMakerIsGoneHealsNobody)
{
    FakeWorld world;
    FakePicture spark(32, 32, -1);
    auto maker = std::make_unique<Biter>();
    auto b = bite(maker.get(), 10, &maker->splash, &world);
    b->setSparkTexture(&spark);
    traceAttack(*b, 12);
    // This destroys the splash view and its picture along with the maker, so the hit below has
    // neither health to raise nor a splash to show.
    maker.reset();
    EXPECT_EQ(b->healTarget.get(), nullptr);
    b->onHit(330, 210);
    ASSERT_EQ(world.effects.size(), 1U) << "its spark only";
    EXPECT_EQ(world.effects[0]->currentPicture(), &spark);
    // 12 + 9 = 21 updates, the same as for a bite that misses, so neither the maker's end nor this
    // hit shortens its life.
    EXPECT_EQ(traceAttack(*b).size(), 9U);
}

}  // namespace
}  // namespace morva::test
