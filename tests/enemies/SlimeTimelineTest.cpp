/*
 * Follows slimes and their bullets update by update and fixes when each change happens. leap()
 * puts a slime straight into attack mode, runs its think() and then the world's attacks, and
 * returns one Frame per update; coolDownUntilWaiting() carries on with the same slime. Other tests
 * call think() or attack() directly to see an attack as it was created. The bullet tests launch a
 * TouchObject in their fixture and take it from waiting through flight to vanishing and dead.
 */
#include "action/obj/MotionState.h"
#include "action/obj/ObjectDraw.h"
#include "action/obj/Slash.h"
#include "enemies/attacks/TouchObject.h"
#include "enemies/ordinary/Slime1.h"
#include "enemies/ordinary/Slime2.h"
#include "enemies/ordinary/SlimeRed.h"
#include "enemies/ordinary/SlimeYellow.h"
#include "tests/action/FakeWorld.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using enemy::MODE_APPROACH;
using enemy::MODE_ATTACK;
using enemy::MODE_COOL_DOWN;
using enemy::MODE_WAIT;

// What one update of the world did with a slime in attack mode: its think,
// then the enemy attacks' updates, as the object manager orders them.
struct Frame {
    int32_t slashesMade = 0;
    int32_t activeSlashes = 0;  // strikes that can hit in this update
    int32_t mode = 0;
};

class SlimeTimelineTest : public HeadlessTest {
protected:
    // Runs updates until the cool-down starts (or the limit); the target
    // stays where it is unless `leaveAt` moves it out of range first.
    std::vector<Frame> leap(enemy::Enemy& slime, int32_t leaveAt = 0, int32_t limit = 40)
    {
        slime.owner = &world;
        slime.x = 200;
        slime.y = 200;
        slime.setFlags(MS_STAND);
        // Setting the mode by hand skips waiting and approaching, so update 1 is the first update
        // of the attack.
        slime.mode = MODE_ATTACK;
        std::vector<Frame> frames;
        for (int32_t update = 1; update <= limit; ++update) {
            const size_t before = world.enemyAttacks.size();
            // Updates count from 1, so the default leaveAt of 0 matches none and the player stays
            // 30 away. 500 is 300 away, far beyond the range of 70.
            const int32_t targetX = update == leaveAt ? 500 : 230;
            slime.think(targetX, 200);
            Frame frame;
            // Counted before the erase below, which could otherwise hide a strike made and
            // finished in the same update.
            frame.slashesMade = static_cast<int32_t>(world.enemyAttacks.size() - before);
            std::erase_if(world.enemyAttacks, [&frame](auto& attack) {
                if (attack->update()) {
                    return true;
                }
                if (!attack->has(MS_INVINCIBLE)) {
                    frame.activeSlashes += 1;
                }
                return false;
            });
            frame.mode = slime.mode;
            frames.push_back(frame);
            if (slime.mode != MODE_ATTACK) {
                // The frame in which the mode changes is already stored, so frames.size() is the
                // number of that update, or the limit if it never changes.
                break;
            }
        }
        return frames;
    }

    // Cool-down updates until the one that sets waiting.
    static int32_t coolDownUntilWaiting(enemy::Enemy& slime)
    {
        for (int32_t update = 1; update <= 100; ++update) {
            slime.think(230, 200);
            if (slime.mode == MODE_WAIT) {
                return update;
            }
        }
        return -1;
    }

    FakeWorld world;
};

TEST_F(SlimeTimelineTest, Slime1LeapsForSixteenUpdatesAndStrikesInTheSixthOnly)
{
    enemy::Slime1 slime(LEVEL_NORMAL);
    const auto frames = leap(slime);
    ASSERT_EQ(frames.size(), 16U);
    for (size_t i = 0; i < frames.size(); ++i) {
        const int32_t update = static_cast<int32_t>(i) + 1;
        // The strike is created in update 1 but can't hit until update 6, so a maintainer changing
        // its delay has to change the next line, not this one.
        EXPECT_EQ(frames[i].slashesMade, update == 1 ? 1 : 0) << update;
        EXPECT_EQ(frames[i].activeSlashes, update == 6 ? 1 : 0) << update;
    }
    EXPECT_EQ(frames.back().mode, MODE_COOL_DOWN);
    EXPECT_FALSE(slime.leaping);
    EXPECT_EQ(slime.recoveryCounter, -1);
    EXPECT_EQ(coolDownUntilWaiting(slime), 31);
}

TEST_F(SlimeTimelineTest, Slime1sStrikeLiesAheadOfWhereTheLeapStarted)
{
    enemy::Slime1 slime(LEVEL_NORMAL);
    slime.owner = &world;
    slime.x = 200;
    slime.y = 200;
    slime.setFlags(MS_STAND);
    slime.mode = MODE_ATTACK;
    slime.think(230, 200);
    ASSERT_EQ(world.enemyAttacks.size(), 1U);
    const AttackObject& strike = *world.enemyAttacks[0];
    EXPECT_EQ(strike.power, 3);
    EXPECT_EQ(strike.attribute, 2);
    EXPECT_EQ(strike.knockbackY, -1);
    EXPECT_EQ(strike.stunFrames, 5);
    EXPECT_EQ(strike.x, 200);
    ASSERT_EQ(strike.hitRects.size(), 1U);
    EXPECT_EQ(strike.hitRects[0].offsetX, -10);  // facing left at the start
    EXPECT_EQ(strike.hitRects[0].right, 16);
    EXPECT_TRUE(slime.has(MS_JUMP));
    EXPECT_TRUE(slime.has(MS_ATTACK));
}

TEST_F(SlimeTimelineTest, Slime1EndsTheLeapAtOnceWhenThePlayerLeavesDuringTheRise)
{
    enemy::Slime1 slime(LEVEL_NORMAL);
    const auto frames = leap(slime, 3);
    ASSERT_EQ(frames.size(), 3U);
    EXPECT_EQ(frames.back().mode, MODE_COOL_DOWN);
    EXPECT_FALSE(slime.leaping);
}

TEST_F(SlimeTimelineTest, SlimeRedStrikesInTheFirstThirdAndFifthUpdateAndCoolsDownShorter)
{
    enemy::SlimeRed slime(LEVEL_NORMAL);
    const auto frames = leap(slime);
    ASSERT_EQ(frames.size(), 16U);
    for (size_t i = 0; i < frames.size(); ++i) {
        const int32_t update = static_cast<int32_t>(i) + 1;
        const bool strikes = update == 1 || update == 3 || update == 5;
        EXPECT_EQ(frames[i].slashesMade, strikes ? 1 : 0) << update;
        EXPECT_EQ(frames[i].activeSlashes, strikes ? 1 : 0) << update;
    }
    // The counter already stands at 5 when the cool-down starts, which shortens it: 5 + 26 = 31.
    // After the shorter leap in the next test it is 2 + 29 = 31, the same total as Slime1's 31
    // updates.
    EXPECT_EQ(slime.coolDownCounter, 5);
    EXPECT_EQ(coolDownUntilWaiting(slime), 26);
}

TEST_F(SlimeTimelineTest, SlimeRedLeftInTheThirdUpdateStrikesOnceAndWaitsInTheTwentyNinth)
{
    enemy::SlimeRed slime(LEVEL_NORMAL);
    const auto frames = leap(slime, 3);
    ASSERT_EQ(frames.size(), 3U);
    EXPECT_EQ(frames[0].slashesMade, 1);
    // Update 3 would bring the second strike if the player had stayed; leaving cancels a strike
    // due in that same update.
    EXPECT_EQ(frames[1].slashesMade + frames[2].slashesMade, 0);
    EXPECT_EQ(slime.coolDownCounter, 2);
    EXPECT_EQ(coolDownUntilWaiting(slime), 29);
}

TEST_F(SlimeTimelineTest, SlimeYellowThrowsOneBulletPerEntryIntoRange)
{
    enemy::SlimeYellow slime(LEVEL_NORMAL);
    slime.owner = &world;
    slime.x = 200;
    slime.y = 200;
    slime.mode = MODE_ATTACK;
    for (int i = 0; i < 5; ++i) {
        // attack() returns false as long as the attack goes on. The first call throws and the four
        // after it add nothing, so five calls leave one bullet.
        EXPECT_FALSE(slime.attack(230, 200));
    }
    ASSERT_EQ(world.enemyAttacks.size(), 1U);
    auto& bullet = static_cast<attack::TouchObject&>(*world.enemyAttacks[0]);
    EXPECT_EQ(bullet.power, 20);
    EXPECT_EQ(bullet.knockbackX, 5);
    EXPECT_EQ(bullet.knockbackY, -5);
    EXPECT_EQ(bullet.stunFrames, 10);
    EXPECT_EQ(bullet.x, 200);
    // The bullet goes left although the player is on the right: a slime starts out facing left,
    // and attack() is called here with no think() before it.
    EXPECT_EQ(bullet.launchVx, -5.0F);
    EXPECT_EQ(bullet.launchVy, -10.0F);
    // Leaving the range ends the attack, reported by true, and clears shotFired, so the next call
    // in range throws again. The first bullet is still listed because nothing has updated it.
    EXPECT_TRUE(slime.attack(500, 200));
    EXPECT_EQ(slime.mode, MODE_WAIT);
    EXPECT_FALSE(slime.shotFired);
    slime.attack(230, 200);
    EXPECT_EQ(world.enemyAttacks.size(), 2U);
}

TEST_F(SlimeTimelineTest, Slime2StaysWhereItLanded)
{
    enemy::Slime2 slime(LEVEL_NORMAL);
    slime.owner = &world;
    slime.x = 200;
    slime.y = 200;
    slime.onReset();
    for (int i = 0; i < 100; ++i) {
        slime.think(i % 2 == 0 ? 230 : 900, 200);
    }
    EXPECT_EQ(slime.mode, MODE_APPROACH);
    EXPECT_EQ(slime.x, 200);
    EXPECT_EQ(slime.vx, 0.0F);
    EXPECT_TRUE(world.enemyAttacks.empty());
}

TEST_F(SlimeTimelineTest, AnApproachingSlimeAttacksAtTheEdgeOfItsRangeAndWalksOnePixelBeyond)
{
    enemy::Slime1 slime(LEVEL_NORMAL);
    slime.owner = &world;
    slime.x = 200;
    slime.y = 200;
    slime.onReset();
    // The first think() only turns waiting into approaching. At 271 the player is 71 across, one
    // past the range, so the second call walks; at 270 the distance is 70 and the attack starts,
    // so the limit is inclusive.
    slime.think(271, 150);
    ASSERT_EQ(slime.mode, MODE_APPROACH);
    slime.think(271, 150);
    EXPECT_EQ(slime.mode, MODE_APPROACH);
    EXPECT_EQ(slime.vx, 1.0F);
    slime.think(270, 150);
    EXPECT_EQ(slime.mode, MODE_ATTACK);
}

class TouchObjectTest : public HeadlessTest {
protected:
    TouchObjectTest()
    {
        bullet.owner = &world;
        bullet.x = 100;
        bullet.y = 100;
        bullet.launch(true, 5.0F, -10.0F, &picture);
    }
    FakeWorld world;
    // The order of these members matters: picture takes the address of sheet, and bullet is given
    // that of picture. Declared last, bullet is destroyed first.
    FakePicture sheet{16, 16, 1};
    Animation picture{&sheet};
    attack::TouchObject bullet;
};

TEST_F(TouchObjectTest, ALaunchedBulletWaitsUnseenWithoutHits)
{
    EXPECT_EQ(bullet.motionFlags, MS_INVINCIBLE);
    EXPECT_TRUE(bullet.noHit);
    EXPECT_EQ(bullet.flightFrames, 999);
    EXPECT_EQ(bullet.kind, KIND_ENEMY_ATTACK);
    EXPECT_EQ(bullet.attribute, 16);
    EXPECT_FALSE(bullet.draw(nullptr));
}

TEST_F(TouchObjectTest, ItFliesFromItsFirstUpdateThenVanishesOnLanding)
{
    EXPECT_FALSE(bullet.update());
    EXPECT_EQ(bullet.motionFlags, MS_MOVE);
    EXPECT_FALSE(bullet.noHit);
    EXPECT_EQ(bullet.vx, 5.0F);
    EXPECT_FALSE(bullet.update());
    EXPECT_EQ(bullet.x, 105);
    bullet.onLanded();
    EXPECT_EQ(bullet.motionFlags, MS_DISAPPEAR);
    EXPECT_TRUE(bullet.noHit);
    // Vanishing takes two updates: this one marks the bullet dead but still returns false, and the
    // next returns true, on which leap()'s loop would erase it.
    EXPECT_FALSE(bullet.update());
    EXPECT_EQ(bullet.motionFlags, MS_DEAD);
    EXPECT_EQ(bullet.animation->getAlpha(), 185);
    EXPECT_TRUE(bullet.update());
}

// Even in an alpha mode the bullet is queued as a blended quad, so it shows
// over the sprites drawn in the same frame.
TEST_F(TouchObjectTest, AFlyingBulletIsQueuedInItsDrawMode)
{
    bullet.update();
    std::vector<DrawRequest> drawn;
    // Draws are now collected in a local vector, so the recorder must be set back to null before
    // the vector goes away. The checks in between are EXPECT, which don't return early as ASSERT
    // would.
    ObjectDraw::recordInto(&drawn);
    EXPECT_TRUE(bullet.draw(nullptr));
    bullet.onLanded();
    EXPECT_TRUE(bullet.draw(nullptr));
    ObjectDraw::recordInto(nullptr);
    ASSERT_EQ(drawn.size(), 2u);
    for (const DrawRequest& request : drawn) {
        EXPECT_FALSE(request.atOnce);
        EXPECT_EQ(request.mode, DRAW_ALPHA_POINT);
    }
}

TEST_F(TouchObjectTest, AHitStopsItsHitsToo)
{
    bullet.update();
    bullet.onCollide();
    EXPECT_EQ(bullet.motionFlags, MS_DISAPPEAR);
    EXPECT_TRUE(bullet.noHit);
    EXPECT_FALSE(bullet.persistent);
}

TEST_F(TouchObjectTest, AFlightEndsAfterItsLimit)
{
    bullet.update();
    // Set after the first update, in place of 999. With three left, two updates still fly and the
    // third starts the vanishing; zero gravity keeps the path level.
    bullet.flightFrames = 3;
    bullet.gravity = 0;
    bullet.vy = 0;
    bullet.update();
    bullet.update();
    EXPECT_EQ(bullet.motionFlags, MS_MOVE);
    bullet.update();
    EXPECT_EQ(bullet.motionFlags, MS_DISAPPEAR);
}

TEST_F(TouchObjectTest, AnUnknownStateIsReportedAndTheBulletStays)
{
    expectBox(u"TouchObject::updateAttack()", u"通っちゃダメな箇所を取ってるよ！");
    // MS_JUMP is not one of the bullet's states. Two calls in a row must give a single box, so a
    // stuck bullet doesn't repeat its message.
    bullet.motionFlags = MS_JUMP;
    EXPECT_FALSE(bullet.updateAttack());
    EXPECT_FALSE(bullet.updateAttack());
    EXPECT_EQ(bullet.motionFlags, MS_JUMP);
    EXPECT_EQ(headless().boxRecorder().records().size(), 1U) << "told once a visit";
}

}  // namespace
}  // namespace morva::test
