/*
 * Checks the three bees' hit points, attacks, patrol, chase and return after a hit, along with the
 * needles they shoot. Tables of makers build any of the classes behind one base pointer, while
 * BeeFlightTest places a loaded bee at (300, 200) in a fake world. Its update() runs the thinking,
 * the character step and then the attacks. Some tests call think() alone instead, so that new
 * attacks stay where they were made and the position shows what the thinking itself changed. Tests
 * often set the mode by hand to begin at the phase they are about.
 */
#include "action/obj/MotionState.h"
#include "action/obj/ObjectSteps.h"
#include "action/obj/Slash.h"
#include "enemies/attacks/Needle.h"
#include "enemies/ordinary/BeeDefinitions.h"
#include "enemies/ordinary/KillerBee.h"
#include "enemies/ordinary/KillerBeePurple.h"
#include "enemies/ordinary/KillerBeeRed.h"
#include "tests/action/FakeWorld.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>
#include <vector>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using enemy::MODE_APPROACH;
using enemy::MODE_ATTACK;
using enemy::MODE_COOL_DOWN;
using enemy::MODE_RECOVER;
using enemy::MODE_WAIT;
using BeeMaker = std::function<std::unique_ptr<enemy::KillerBee>(int32_t)>;

// The maker hides the concrete class behind a std::function, so one table can mix bee classes.
// Levels are passed at the call, because each row builds its own bee.
template <typename T>
BeeMaker make()
{
    return [](int32_t level) -> std::unique_ptr<enemy::KillerBee> { return std::make_unique<T>(level); };
}

struct BeeLevelCase {
    const char* name;
    BeeMaker maker;
    int32_t level;
    int32_t hp;
    size_t ringNeedles;  // KillerBeePurple's ring; 1 for the others' aimed needle
};

class BeeLevelTest : public HeadlessTest, public ::testing::WithParamInterface<BeeLevelCase> {};

// Each level sets the hit points and, for the purple bee, how many needles
// its ring holds; a level outside the five leaves a ring step of 0, whose
// ring is its first needle alone.
TEST_P(BeeLevelTest, EachLevelSetsItsHitPointsAndItsNeedles)
{
    // The world is declared before the bee, so it outlives the bee that refers to it.
    FakeWorld world;
    auto bee = GetParam().maker(GetParam().level);
    bee->owner = &world;
    bee->onReset();
    EXPECT_EQ(bee->hp, GetParam().hp);
    EXPECT_EQ(bee->maxHp, GetParam().hp);
    EXPECT_EQ(bee->defence, 0);
    // Forcing the mode skips the approach. The shot falls in think number SHOT_UPDATE, so the loop
    // ends right after it, and as no attack is updated here, every needle is still in the list.
    bee->mode = MODE_ATTACK;
    for (int32_t update = 0; update < enemy::KillerBee::SHOT_UPDATE; ++update) {
        bee->think(bee->x, bee->y + 50);
    }
    size_t needles = 0;
    // The list holds the sting as well as the needles, so the entries are told apart by type.
    for (const auto& attack : world.enemyAttacks) {
        needles += dynamic_cast<attack::Needle*>(attack.get()) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(needles, GetParam().ringNeedles);
}

// At normal level the purple bee's eight needles stand 45 degrees apart, since 8 * 45 = 360. The
// level outside the five also leaves the hit points at 0.
INSTANTIATE_TEST_SUITE_P(
    Bees, BeeLevelTest,
    ::testing::Values(BeeLevelCase{"beeOneHit", make<enemy::KillerBee>(), LEVEL_ONE_HIT, 1, 1},
                      BeeLevelCase{"beeEasy", make<enemy::KillerBee>(), LEVEL_EASY, 30, 1},
                      BeeLevelCase{"beeNormal", make<enemy::KillerBee>(), LEVEL_NORMAL, 50, 1},
                      BeeLevelCase{"beeHard", make<enemy::KillerBee>(), LEVEL_HARD, 100, 1},
                      BeeLevelCase{"beeNightmare", make<enemy::KillerBee>(), LEVEL_NIGHTMARE, 250, 1},
                      BeeLevelCase{"purpleOneHit", make<enemy::KillerBeePurple>(), LEVEL_ONE_HIT, 1, 4},
                      BeeLevelCase{"purpleEasy", make<enemy::KillerBeePurple>(), LEVEL_EASY, 30, 6},
                      BeeLevelCase{"purpleNormal", make<enemy::KillerBeePurple>(), LEVEL_NORMAL, 50, 8},
                      BeeLevelCase{"purpleHard", make<enemy::KillerBeePurple>(), LEVEL_HARD, 100, 12},
                      BeeLevelCase{"purpleNightmare", make<enemy::KillerBeePurple>(), LEVEL_NIGHTMARE, 250, 20},
                      BeeLevelCase{"purpleOutsideTheFive", make<enemy::KillerBeePurple>(), 0x20007, 0, 1},
                      BeeLevelCase{"redOneHit", make<enemy::KillerBeeRed>(), LEVEL_ONE_HIT, 1, 1},
                      BeeLevelCase{"redNormal", make<enemy::KillerBeeRed>(), LEVEL_NORMAL, 50, 1},
                      BeeLevelCase{"redNightmare", make<enemy::KillerBeeRed>(), LEVEL_NIGHTMARE, 250, 1}),
    RowName());

// These values come from the constructors and the definition tables, so the test needs no world
// and no loading.
TEST(KillerBeeTables, TheBodyHoversAndTheRedBeeSearchesCloser)
{
    enemy::KillerBee bee(LEVEL_NORMAL);
    enemy::KillerBeeRed red(LEVEL_NORMAL);
    EXPECT_TRUE(bee.gravitySuspended);
    EXPECT_TRUE(bee.invulnerableAfterStun);
    EXPECT_EQ(bee.gravity, 5);
    EXPECT_EQ(bee.jumpHoldFrames, 5);
    EXPECT_EQ(bee.searchRangeX, 200);
    EXPECT_EQ(red.searchRangeX, 130);
    EXPECT_EQ(red.chaseRangeY, 300);
    EXPECT_EQ(bee.footRect.offsetY, 5);
    ASSERT_EQ(bee.hitRects.size(), 1u);
    EXPECT_EQ(bee.hitRects[0].top, -10);
    EXPECT_EQ(enemy::KILLER_BEE_PURPLE_DEFINITION.spiritValue, 35);
    EXPECT_EQ(enemy::KILLER_BEE_RED_DEFINITION.spiritValue, 30);
    EXPECT_EQ(enemy::KILLER_BEE_DEFINITION.attack.frameCount, 12);
}

// A bee in the world's order: its thinking, then its own update with the
// picture's step.
class BeeFlightTest : public HeadlessTest {
protected:
    template <typename T>
    std::unique_ptr<T> placed(int32_t level = LEVEL_NORMAL)
    {
        auto bee = std::make_unique<T>(level);
        bee->owner = &world;
        bee->loadAll();
        bee->loadAnimations();
        // The position is set before onReset(), so the reset already finds the bee at its place.
        bee->x = 300;
        bee->y = 200;
        bee->onReset();
        bee->setFlags(MS_STAND);
        return bee;
    }
    void update(enemy::Enemy& bee, int32_t targetX, int32_t targetY)
    {
        bee.think(targetX, targetY);
        ObjectSteps::updateChara(bee);
        // An attack whose update() returns true is over and leaves the list, which also destroys
        // it.
        std::erase_if(world.enemyAttacks, [](auto& attack) { return attack->update(); });
    }
    // Updates from the first approach step until the attack has ended,
    // noting the stings and needles made.
    int32_t attackUntilCoolDown(enemy::Enemy& bee, int32_t targetX, int32_t targetY)
    {
        for (int32_t n = 1; n <= 400; ++n) {
            // The size is taken anew each time, because finished attacks are erased at the end of
            // every update. New attacks are counted right after think(), before their own first
            // update could remove them.
            const size_t before = world.enemyAttacks.size();
            bee.think(targetX, targetY);
            for (size_t i = before; i < world.enemyAttacks.size(); ++i) {
                (dynamic_cast<attack::Needle*>(world.enemyAttacks[i].get()) != nullptr ? needles : stings) += 1;
            }
            ObjectSteps::updateChara(bee);
            std::erase_if(world.enemyAttacks, [](auto& attack) { return attack->update(); });
            if (bee.mode == MODE_COOL_DOWN) {
                return n;
            }
        }
        // -1 tells the caller that 400 updates passed without a cool-down.
        return -1;
    }

    FakeWorld world;
    int32_t stings = 0;
    int32_t needles = 0;
};

TEST_F(BeeFlightTest, AnAttackRunsItsPictureHoldsItAndEndsInUpdateNinetySeven)
{
    auto bee = placed<enemy::KillerBee>();
    update(*bee, 900, 200);  // waiting to approaching
    ASSERT_EQ(bee->mode, MODE_APPROACH);
    // The target is 20 pixels to the right and 50 below, near enough for the attack to begin at
    // once. The count starts after the update that left the waiting mode, so that one is not part
    // of the 97.
    EXPECT_EQ(attackUntilCoolDown(*bee, 320, 250), 97);
    EXPECT_EQ(stings, 1);
    EXPECT_EQ(needles, 1);
    EXPECT_EQ(bee->coolDownCounter, 35);
    EXPECT_EQ(bee->attackHoldCounter, -1);
    // The bee's own count stands past the cool-down's: waiting at once.
    update(*bee, 320, 250);
    EXPECT_EQ(bee->mode, MODE_WAIT);
}

TEST_F(BeeFlightTest, TheRedBeeStingsInEveryUpdateOfItsPicture)
{
    auto bee = placed<enemy::KillerBeeRed>();
    update(*bee, 900, 200);
    // The 35 stings do not change the length of the attack: it takes 97 updates, as for the plain
    // bee, and still shoots one needle.
    EXPECT_EQ(attackUntilCoolDown(*bee, 320, 250), 97);
    EXPECT_EQ(stings, 35);
    EXPECT_EQ(needles, 1);
}

TEST_F(BeeFlightTest, TheFirstAttackAfterAHitShootsNothing)
{
    auto bee = placed<enemy::KillerBee>();
    bee->damage(1, 250, 3, 1, 1);
    ASSERT_TRUE(bee->has(MS_DAMAGE));
    update(*bee, 900, 200);
    EXPECT_EQ(bee->attackHoldCounter, 0) << "a flinching bee holds its counter at 0";
    // The flag and the mode are changed by hand while attackHoldCounter stays at 0 instead of -1.
    // The next attack therefore takes its full 97 updates but makes neither sting nor needle, and
    // its cool-down count ends at 0 instead of 35.
    bee->clearFlags(MS_DAMAGE);
    bee->mode = MODE_APPROACH;
    EXPECT_EQ(attackUntilCoolDown(*bee, 320, 250), 97);
    EXPECT_EQ(stings + needles, 0);
    EXPECT_EQ(bee->coolDownCounter, 0);
}

TEST_F(BeeFlightTest, ASecondHitKeepsTheFirstReturnPointAndTheBeeFliesBackToIt)
{
    auto bee = placed<enemy::KillerBee>();
    bee->damage(1, 250, 3, 1, 1);
    EXPECT_FALSE(bee->gravitySuspended) << "a hit bee falls";
    bee->x = 340;
    bee->y = 260;
    // The invincibility left by the first hit is cleared so that the second one counts. The bee is
    // now at (340, 260), and the return point must still be (300, 200).
    bee->clearFlags(MS_INVINCIBLE);
    bee->damage(1, 250, 3, 1, 1);
    EXPECT_EQ(bee->returnX, 300);
    EXPECT_EQ(bee->returnY, 200);
    // The end of the invincibility starts the flight home, and the flag is raised again until the
    // bee arrives.
    bee->onInvincibleEnd();
    EXPECT_EQ(bee->mode, MODE_RECOVER);
    EXPECT_TRUE(bee->has(MS_INVINCIBLE));
    EXPECT_TRUE(bee->gravitySuspended);
    int32_t updates = 0;
    // recover() returns true in the call that arrives, and the loop does not count that call,
    // hence updates + 1 below. The way is 40 across and 60 up, about 72.1 pixels, and the last
    // step lands exactly on the point.
    while (!bee->recover() && updates < 100) {
        ++updates;
        EXPECT_FALSE(bee->facingRight) << "it faces the point";
    }
    EXPECT_EQ(updates + 1, 36) << "72 pixels at 2 per update";
    EXPECT_EQ(bee->x, 300);
    EXPECT_EQ(bee->y, 200);
    // -1 means that no return point is stored, so a later hit can record a new one.
    EXPECT_EQ(bee->returnX, -1);
    EXPECT_FALSE(bee->has(MS_INVINCIBLE));
}

TEST_F(BeeFlightTest, ThePatrolTurnsPastAHundredAndStartsLeft)
{
    auto bee = placed<enemy::KillerBee>();
    update(*bee, 900, 200);
    std::vector<int32_t> offsets;
    // think() is called without the character step, so the offset is followed rather than the
    // position. From index 101 on it climbs by one per call and reaches 2 at index 202, which is
    // why vx is positive after the loop.
    for (int32_t n = 0; n < 203; ++n) {
        bee->think(900, 200);
        offsets.push_back(bee->patrolOffset);
    }
    EXPECT_EQ(offsets[0], -1);
    EXPECT_EQ(bee->vx, 1.0F);
    EXPECT_EQ(offsets[99], -100);
    EXPECT_EQ(offsets[100], -100) << "the turning update";
    EXPECT_EQ(offsets[101], -99);
    EXPECT_EQ(bee->period, 2);
}

// targetX is a distance from the bee, not a place in the world, and movedX is the change of the
// bee's own x.
struct ChaseCase {
    const char* name;
    int32_t targetX;
    int32_t mode;
    int32_t movedX;
};

class RedBeeChaseTest : public BeeFlightTest, public ::testing::WithParamInterface<ChaseCase> {};

// Beyond 130 pixels and within 300 the red bee flies 4 pixels an update
// straight at the player; nearer it attacks, farther it patrols.
TEST_P(RedBeeChaseTest, ItChasesBetweenItsTwoRanges)
{
    auto bee = placed<enemy::KillerBeeRed>();
    update(*bee, 900, 200);
    // The chase moves x inside think(). The patrol leaves x alone there, so the far case expects
    // 0.
    bee->think(bee->x + GetParam().targetX, bee->y);
    EXPECT_EQ(bee->mode, GetParam().mode);
    EXPECT_EQ(bee->x, 300 + GetParam().movedX);
    EXPECT_EQ(bee->y, 200);
}

// Both limits are inclusive: 130 still attacks and 300 still chases, while 131 and 301 fall to the
// next behaviour.
INSTANTIATE_TEST_SUITE_P(Ranges, RedBeeChaseTest,
                         ::testing::Values(ChaseCase{"near", 130, MODE_ATTACK, 0},
                                           ChaseCase{"justBeyond", 131, MODE_APPROACH, 4},
                                           ChaseCase{"twoHundred", 200, MODE_APPROACH, 4},
                                           ChaseCase{"leftwards", -200, MODE_APPROACH, -4},
                                           ChaseCase{"edge", 300, MODE_APPROACH, 4},
                                           ChaseCase{"far", 301, MODE_APPROACH, 0}),
                         RowName());

TEST_F(BeeFlightTest, ThePurpleRingFacingLeftGoesRoundFromOneEightyInSteps)
{
    auto bee = placed<enemy::KillerBeePurple>();
    bee->facingRight = false;
    bee->mode = MODE_ATTACK;
    for (int32_t n = 0; n < enemy::KillerBee::SHOT_UPDATE; ++n) {
        bee->think(300, 250);
    }
    std::vector<int32_t> angles;
    for (const auto& attack : world.enemyAttacks) {
        if (const auto* needle = dynamic_cast<attack::Needle*>(attack.get())) {
            angles.push_back(needle->angleDeg);
            EXPECT_EQ(needle->y, 215);
        }
    }
    // Angles are not brought back below 360: the last one is 180 + 7 * 45 = 495.
    EXPECT_EQ(angles, (std::vector<int32_t>{180, 225, 270, 315, 360, 405, 450, 495}));
    // Entry 0 is the sting, so the ring begins at entry 1. Its first needle points at 180 degrees
    // and flies left at the full speed of 7.
    const auto& first = dynamic_cast<attack::Needle&>(*world.enemyAttacks[1]);
    EXPECT_FLOAT_EQ(first.needleVx, -7.0F);
    EXPECT_EQ(first.sparkTexture, world.findTexture(kolt::KString(enemy::SLASH_CROSS_WATER_S_IMAGE)));
    const auto& sting = dynamic_cast<Slash&>(*world.enemyAttacks[0]);
    EXPECT_EQ(sting.power, 1);
    EXPECT_EQ(sting.knockbackY, 1);
    EXPECT_EQ(sting.hitRects[0].offsetY, 10);
}

TEST_F(BeeFlightTest, AnAimedNeedleStraightDownFliesDownAndStopsInAWall)
{
    world.map = roomFromArt({
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "##########",
    });
    auto bee = placed<enemy::KillerBee>();
    bee->x = 100;
    bee->y = 100;
    bee->mode = MODE_ATTACK;
    for (int32_t n = 0; n < enemy::KillerBee::SHOT_UPDATE; ++n) {
        bee->think(100, 200);
    }
    ASSERT_EQ(world.enemyAttacks.size(), 2u);
    auto& needle = dynamic_cast<attack::Needle&>(*world.enemyAttacks[1]);
    EXPECT_EQ(needle.angleDeg, 90);
    EXPECT_FLOAT_EQ(needle.needleVy, 7.0F);
    // The cosine of 90 degrees is not exactly 0 in floating point, so the sideways speed is
    // compared as a whole number.
    EXPECT_EQ(whole(needle.needleVx), 0);
    EXPECT_EQ(needle.power, 6);
    EXPECT_EQ(needle.knockbackX, 10);
    int32_t updates = 0;
    while (!needle.update() && updates < 100) {
        ++updates;
        EXPECT_EQ(needle.x, 100);
    }
    // From y 115 at 7 a step, the floor's top row 256 is entered at y 262.
    EXPECT_EQ(needle.y, 262);
    // Twenty steps reach y 255, still above the floor. The next one reaches 262 and returns true,
    // so the loop does not count it.
    EXPECT_EQ(updates, 20);
}

TEST_F(BeeFlightTest, TheBeesReadTheNeedleWithoutAColourKey)
{
    auto bee = placed<enemy::KillerBee>();
    EXPECT_NE(world.findTexture(kolt::KString(enemy::NEEDLE_IMAGE)), nullptr);
    ASSERT_NE(bee->needleAnimation, nullptr);
    // The comparison is by pointer: the bee's animations must use the very pictures the world
    // holds under these names.
    EXPECT_EQ(bee->needleAnimation->getPicture(), world.findTexture(kolt::KString(enemy::NEEDLE_IMAGE)));
    EXPECT_EQ(bee->needleSparkAnimation->getPicture(), world.findTexture(kolt::KString(enemy::SLASH_CROSS_S_IMAGE)));
}

}  // namespace
}  // namespace morva::test
