/*
 * Runs the turret and the needle strips through whole updates and checks the attacks they release.
 * StationaryWorld places an enemy by loading and resetting it, and its step then lets the enemy
 * think, updates it and steps the attacks, dropping the finished ones. The turret adds a shot to
 * enemyAttacks at each interval, whereas a strip lays one lasting strike at its reset and keeps a
 * handle to it. Several tests split the step into its parts, because they need the moment between
 * the enemy's update and the attacks', or the result of updateChara.
 */
#include "action/obj/MotionState.h"
#include "enemies/attacks/ChaseObject.h"
#include "enemies/attacks/Trap1.h"
#include "enemies/ordinary/TrapGenerator.h"
#include "enemies/ordinary/TrapNeedle.h"
#include "enemies/ordinary/TrapNeedleR.h"
#include "tests/action/TestChara.h"
#include "tests/enemies/StationaryWorld.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using morva::action::obj::attack::ChaseObject;
using morva::action::obj::attack::trap::Trap1;
using morva::action::obj::enemy::TrapGenerator;

// The world is a member of the fixture, so it outlives the enemies that a test body declares as
// locals and that point at it through owner.
class TrapsTest : public HeadlessTest {
protected:
    StationaryWorld world;
};

struct FireCase {
    int32_t level;
    int32_t fireInterval;
};

class TurretFireTest : public TrapsTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(TurretFireTest, TheFirstShotComesAfterTheIntervalAndEveryIntervalAfter)
{
    TrapGenerator turret(GetParam().level, 2);
    world.place(turret, 400, 300);
    std::vector<int32_t> shots;
    // Updates count from 1, so a shot on update n means that n full updates have run. At the
    // normal level the list must read 120, 240, 360, which also shows that the count restarts
    // after each shot.
    for (int32_t update = 1; update <= 3 * GetParam().fireInterval; ++update) {
        const size_t before = world.enemyAttacks.size();
        world.step(turret, 0, 0);
        if (world.enemyAttacks.size() > before) {
            shots.push_back(update);
        }
    }
    const int32_t n = GetParam().fireInterval;
    EXPECT_EQ(shots, (std::vector<int32_t>{n, 2 * n, 3 * n}));
    EXPECT_EQ(turret.mode, enemy::MODE_WAIT);
    EXPECT_EQ(turret.y, 300) << "it hangs where it was placed";
}

INSTANTIATE_TEST_SUITE_P(Levels, TurretFireTest,
                         ::testing::Values(FireCase{LEVEL_ONE_HIT, 180}, FireCase{LEVEL_NORMAL, 120},
                                           FireCase{LEVEL_NIGHTMARE, 80}),
                         RowName());

TEST_F(TrapsTest, AShotCarriesTheTurretsValuesAndItsOwnViewOfThePicture)
{
    TrapGenerator turret(LEVEL_NIGHTMARE, 3);
    world.place(turret, 400, 300);
    // The 80 updates are the nightmare interval, so the shot is released by the last of them. The
    // attacks are not stepped here; the shot therefore still has its starting place and launch
    // values when they are compared.
    for (int32_t update = 0; update < 80; ++update) {
        turret.think(0, 0);
        ObjectSteps::updateChara(turret);
    }
    ASSERT_EQ(world.enemyAttacks.size(), 1U);
    auto* shot = dynamic_cast<Trap1*>(world.enemyAttacks[0].get());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->x, 400);
    EXPECT_EQ(shot->y, 300);
    EXPECT_TRUE(shot->facingRight);
    EXPECT_TRUE(shot->bounces);
    EXPECT_EQ(shot->launchVx, 5);
    EXPECT_EQ(shot->launchVy, -10);
    EXPECT_EQ(shot->fadeStep, 11);
    EXPECT_EQ(shot->hitInterval, 3);
    EXPECT_EQ(shot->spin, 35);
    EXPECT_EQ(shot->power, 5);
    EXPECT_EQ(shot->knockbackX, 1);
    EXPECT_EQ(shot->knockbackY, -1);
    EXPECT_EQ(shot->stunFrames, 1);
    EXPECT_EQ(shot->sparkTexture, turret.sparkAnimation->getPicture());
    EXPECT_EQ(shot->currentPicture(), turret.shotAnimation->getPicture());
    // Turret and shot show the same picture, but through two animation objects, so neither one's
    // playback moves the other's.
    EXPECT_NE(shot->animation, turret.shotAnimation.get());
}

TEST_F(TrapsTest, ATurretTurnsADegreeAnUpdateItsWayAndCannotBeHit)
{
    TrapGenerator left(LEVEL_NORMAL, 1);
    TrapGenerator right(LEVEL_NORMAL, 3);
    world.place(left, 200, 300);
    world.place(right, 600, 300);
    world.step(left, 0, 0);
    world.step(right, 0, 0);
    // One degree below 0 wraps to 359. After 400 updates in all, 400 - 360 leaves 40 degrees,
    // which is 40 for the turret turning right and 360 - 40 = 320 for the other.
    EXPECT_EQ(left.angle, 359);
    EXPECT_EQ(right.angle, 1);
    for (int32_t update = 0; update < 399; ++update) {
        world.step(left, 0, 0);
        world.step(right, 0, 0);
    }
    EXPECT_EQ(left.angle, 320);
    EXPECT_EQ(right.angle, 40);
    TestChara slash(KIND_PLAYER_ATTACK);
    // The slash lies right over the turret and reaches 40 to every side, so a miss cannot come
    // from distance.
    slash.x = 200;
    slash.y = 300;
    slash.setHitRect(0, 0, -40, 40, -40, 40);
    EXPECT_FALSE(left.checkHit(slash));
}

TEST_F(TrapsTest, ATurretOfABadTypeFiresShotsThatGoNowhere)
{
    auto& boxes = headless().boxRecorder();
    boxes.script(platform::ThreadKind::Main, u"TrapGenerator::initialize()", platform::kBoxOk);
    TrapGenerator turret(LEVEL_NIGHTMARE, 9);
    world.place(turret, 400, 300);
    // The shot comes on update 80 and is stepped in that same update and in the two after it.
    // Three steps with a launch speed of 0 must leave it where it started.
    for (int32_t update = 0; update < 82; ++update) {
        world.step(turret, 0, 0);
    }
    ASSERT_FALSE(world.enemyAttacks.empty());
    auto* shot = dynamic_cast<Trap1*>(world.enemyAttacks[0].get());
    ASSERT_NE(shot, nullptr);
    EXPECT_FALSE(shot->bounces);
    EXPECT_EQ(shot->x, 400);
    EXPECT_EQ(shot->y, 300);
}

class StripTest : public TrapsTest {
protected:
    ChaseObject* strikeOf(const enemy::NeedleStrip& strip) const { return strip.needleStrike.get(); }
};

TEST_F(StripTest, AStartedStripLaysItsStrikeOnItself)
{
    enemy::TrapNeedle strip;
    enemy::TrapNeedleR reversed;
    world.place(strip, 200, 560);
    world.place(reversed, 500, 48);
    // Placing alone has laid both strikes, since no step has run yet. The two strips differ in the
    // sign of the vertical offset, -3 for one and 3 for the reversed one.
    ASSERT_EQ(world.enemyAttacks.size(), 2U);
    for (const auto& [s, offsetY] : {std::pair<enemy::NeedleStrip*, int32_t>{&strip, -3}, {&reversed, 3}}) {
        ChaseObject* strike = strikeOf(*s);
        ASSERT_NE(strike, nullptr);
        EXPECT_EQ(strike->target.get(), s);
        EXPECT_EQ(strike->hitPeriod, 1);
        EXPECT_EQ(strike->x, s->x);
        EXPECT_EQ(strike->power, 999999);
        EXPECT_EQ(strike->knockbackX, 0);
        EXPECT_EQ(strike->knockbackY, -1);
        EXPECT_EQ(strike->stunFrames, 1);
        EXPECT_TRUE(strike->noCancel);
        EXPECT_TRUE(strike->persistent);
        EXPECT_EQ(strike->attribute, 1);
        EXPECT_EQ(strike->sparkTexture, s->needleSpark->getPicture());
        ASSERT_EQ(strike->hitRects.size(), 1U);
        EXPECT_EQ(strike->hitRects[0].offsetY, offsetY);
        EXPECT_EQ(strike->hitRects[0].left, -32);
        EXPECT_EQ(strike->hitRects[0].bottom, 32);
        EXPECT_EQ(strike->secondRect.offsetY, offsetY);
        EXPECT_EQ(s->mode, enemy::MODE_WAIT);
    }
}

TEST_F(StripTest, TheStrikeFollowsItsStripAndHitsEveryUpdate)
{
    enemy::TrapNeedle strip;
    world.place(strip, 200, 560);
    ChaseObject* strike = strikeOf(strip);
    ASSERT_NE(strike, nullptr);
    world.step(strip, 0, 0);
    std::vector<int32_t> hitting;
    for (int32_t update = 1; update <= 5; ++update) {
        // Moved from outside before the step: the strike is stepped after its strip, so it must
        // have caught up by the end of the same update.
        strip.x += 3;
        world.step(strip, 0, 0);
        EXPECT_EQ(strike->x, strip.x);
        EXPECT_EQ(strike->y, strip.y);
        if (!strike->noHit && !strike->has(MS_INVINCIBLE)) {
            hitting.push_back(update);
        }
    }
    EXPECT_EQ(hitting, (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

TEST_F(StripTest, AHitStripIsNotPushedRecoversAndDiesAtNoHitPoints)
{
    enemy::TrapNeedle strip;
    world.place(strip, 200, 560);
    // Takes 50 of the 200 hit points. The push of 10 and -5 must be dropped, while the damaged
    // state still sets in and has to be over within 40 updates.
    strip.damage(50, 150, 10, -5, 20);
    EXPECT_EQ(strip.knockbackX, 0);
    EXPECT_EQ(strip.knockbackY, 0);
    EXPECT_TRUE(strip.has(MS_DAMAGE));
    for (int32_t update = 0; update < 40; ++update) {
        world.step(strip, 0, 0);
    }
    EXPECT_EQ(strip.x, 200);
    EXPECT_EQ(strip.y, 560);
    EXPECT_FALSE(strip.has(MS_DAMAGE));
    EXPECT_EQ(strip.hp, 150);
    strip.damage(150, 150, 10, -5, 20);
    bool gone = false;
    for (int32_t update = 0; update < 200 && !gone; ++update) {
        strip.think(0, 0);
        // world.step discards what updateChara returns, so the parts are called one by one here to
        // learn when the strip is finished.
        gone = ObjectSteps::updateChara(strip);
        world.stepAttacks();
    }
    EXPECT_TRUE(strip.dead);
    EXPECT_TRUE(gone);
    EXPECT_EQ(world.spirits.size(), 1U);
}

// The strike of 999999 must not go on killing through the fade.
TEST_F(StripTest, AStripEndsItsStrikeAsItDiesAndFadesWithoutIt)
{
    enemy::TrapNeedle strip;
    world.place(strip, 200, 560);
    world.step(strip, 0, 0);
    // A handle and not a plain pointer, because the strike is deleted during the loop and the last
    // check asks whether the handle has become empty.
    const ObjectHandle<ChaseObject> strike = strikeOf(strip);
    ASSERT_TRUE(strike);
    strip.damage(strip.hp, 150, 0, 0, 0);
    int32_t fading = 0;
    bool gone = false;
    for (int32_t update = 0; update < 200 && !gone; ++update) {
        strip.think(0, 0);
        gone = ObjectSteps::updateChara(strip);
        // Entered once, in the update in which the strip dies. At this point the strike is already
        // marked dead and out of the hit tests but still held by the list; stepAttacks below
        // removes it.
        if (strip.dead && fading++ == 0) {
            ASSERT_TRUE(strike) << "ended, not yet let go";
            EXPECT_TRUE(strike->noHit) << "out of the hit tests in the update the strip dies";
            EXPECT_EQ(strike->motionFlags, MS_DEAD);
            EXPECT_FALSE(strip.needleStrike);
        }
        world.stepAttacks();
        if (strip.dead) {
            EXPECT_TRUE(world.enemyAttacks.empty()) << "fade update " << fading;
        }
    }
    EXPECT_TRUE(gone);
    EXPECT_GT(fading, 1) << "the strip fades for a while";
    EXPECT_FALSE(strike);
}

// Under AddressSanitizer: the strike must not read the strip once it is deleted.
TEST_F(StripTest, AStripDestroyedWhileItsStrikeLivesEndsTheStrike)
{
    auto strip = std::make_unique<enemy::TrapNeedleR>();
    world.place(*strip, 300, 48);
    world.step(*strip, 0, 0);
    ASSERT_EQ(world.enemyAttacks.size(), 1U);
    // Deletes the strip while the world's list still holds the strike that targets it. A single
    // pass over the attacks must then be enough to clear the list.
    strip.reset();
    world.stepAttacks();
    EXPECT_TRUE(world.enemyAttacks.empty());
}

// Under AddressSanitizer: the old strike leaves through its list, deleted once.
TEST_F(StripTest, AStripStartedAgainEndsItsOldStrikeThroughTheList)
{
    enemy::TrapNeedle strip;
    world.place(strip, 200, 560);
    world.step(strip, 0, 0);
    // This plain pointer stays valid only while the list holds the old strike, so its flags are
    // read before the next world.step deletes it.
    ChaseObject* old = strikeOf(strip);
    strip.onReset();
    ChaseObject* fresh = strikeOf(strip);
    ASSERT_EQ(world.enemyAttacks.size(), 2U);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(old->motionFlags, MS_DEAD);
    EXPECT_TRUE(old->noHit);
    world.step(strip, 0, 0);
    ASSERT_EQ(world.enemyAttacks.size(), 1U);
    EXPECT_EQ(world.enemyAttacks[0].get(), fresh);
    // Two resets without a step between them leave three strikes in the list, two of them ended.
    // One pass has to remove both and keep the newest.
    strip.onReset();
    strip.onReset();
    world.stepAttacks();
    EXPECT_EQ(world.enemyAttacks.size(), 1U);
}

}  // namespace
}  // namespace morva::test
