/*
 * Builds attacks by hand and checks how they cancel one another, place sparks, wait, draw, leave
 * the room and land. Two tables cover the cancel rules and the spark positions; the other tests
 * mostly step single objects with tick() or ObjectSteps. A tick() that returns true asks for the
 * object's removal, and MS_INVINCIBLE on a Slash marks the time in which it is not active.
 */
#include "action/obj/AttackObject.h"
#include "action/obj/ExpandEffect.h"
#include "action/obj/ObjectDraw.h"
#include "action/obj/ObjectSteps.h"
#include "action/obj/Slash.h"
#include "tests/action/FakeWorld.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

using namespace morva::action::obj;
using morva::test::FakePicture;
using morva::test::FakeWorld;

namespace {

// The rectangle reaches 10 pixels to each side of x, so attacks at 0 and 5 overlap from -5 to 10,
// while one at 100 begins at 90 and misses both.
std::unique_ptr<AttackObject> attackAt(int32_t attribute, int32_t x = 0)
{
    auto attack = std::make_unique<AttackObject>(KIND_PLAYER_ATTACK);
    attack->attribute = attribute;
    attack->x = x;
    attack->setHitRect(0, 0, -10, 10, -10, 10);
    return attack;
}

struct CancelCase {
    int32_t a;
    int32_t b;
    bool cancels;
};

class CancelTableTest : public testing::TestWithParam<CancelCase> {};

// The question has a direction: a cancels and b is cancelled. b stands at 5 so that the rectangles
// overlap and the attributes alone decide.
TEST_P(CancelTableTest, FollowsTheAttributeTable)
{
    const CancelCase& c = GetParam();
    auto a = attackAt(c.a);
    auto b = attackAt(c.b, 5);
    EXPECT_EQ(a->canCancel(*b), c.cancels) << c.a << " against " << c.b;
}

// Four attributes form a ring: 32 cancels 16, 16 cancels 128, 128 cancels 64 and 64 cancels 32.
// Equal attributes have no common answer: 2 cancels 2, but 4 does not cancel 4.
const CancelCase CANCEL_CASES[] = {
    {32, 16, true},    {16, 32, false},  {16, 128, true},  {128, 16, false}, {128, 64, true},  {64, 32, true},
    {32, 64, false},   {2, 2, true},     {4, 4, false},    {4, 1, true},     {4, 2, true},     {1, 4, false},
    {0, 0, true},      {1024, 16, true}, {1024, 256, true}, {1024, 512, true}, {1024, 1024, false},
    {1024, 1, false},  {4096, 4096, true}, {4096, 1, true}, {1, 4096, false}, {256, 512, false},
};

INSTANTIATE_TEST_SUITE_P(Attributes, CancelTableTest, testing::ValuesIn(CANCEL_CASES), morva::test::RowName{});

TEST(AttackObjectTest, CancellingNeedsBothSidesAndAnOverlap)
{
    auto a = attackAt(0);
    auto b = attackAt(0, 5);
    a->noHit = true;
    EXPECT_TRUE(a->canCancel(*b)) << "the canceller's own noHit is ignored";
    EXPECT_TRUE(a->noHit);
    b->noCancel = true;
    EXPECT_FALSE(a->canCancel(*b));
    EXPECT_FALSE(b->canCancel(*a));
    auto far = attackAt(0, 100);
    EXPECT_FALSE(attackAt(0)->canCancel(*far));
}

TEST(AttackObjectTest, AnInactiveSlashNeitherCancelsNorIsCancelled)
{
    // With a delay of 2 and no tick yet, the slash is still waiting, so the overlap counts in
    // neither direction.
    Slash slash(KIND_PLAYER_ATTACK, 2);
    slash.setHitRect(0, 0, -10, 10, -10, 10);
    auto other = attackAt(0, 5);
    EXPECT_FALSE(slash.canCancel(*other));
    EXPECT_FALSE(other->canCancel(slash));
}

struct SparkCase {
    int32_t ax, ay, tx, ty;
    int32_t sx, sy;
};

class SparkTest : public testing::TestWithParam<SparkCase> {};

TEST_P(SparkTest, LandsBetweenAttackAndTarget)
{
    const SparkCase& c = GetParam();
    FakeWorld world;
    FakePicture spark(16, 16, 1);
    AttackObject attack(KIND_PLAYER_ATTACK);
    attack.owner = &world;
    attack.x = c.ax;
    attack.y = c.ay;
    attack.facingRight = true;
    attack.setSparkTexture(&spark);
    attack.onHit(c.tx, c.ty);
    ASSERT_EQ(world.effects.size(), 1U);
    const AttackEffect& made = *world.effects.front();
    EXPECT_EQ(made.x, c.sx);
    EXPECT_EQ(made.y, c.sy);
    EXPECT_TRUE(made.facingRight);
    EXPECT_EQ(made.currentPicture(), &spark);
}

// A sum of -7 halves to -4 because a right shift rounds down, where a division would give -3. In
// the far rows the midpoint would lie 150 pixels away, and the spark is put 20 pixels from the
// target instead.
const SparkCase SPARK_CASES[] = {
    {0, 0, 40, 20, 20, 10},        // half way
    {-300, 0, 0, 0, 20, 0},        // far left: the target's right side
    {300, 0, 0, 0, -20, 0},        // far right: its left side
    {0, -300, 0, 0, 0, -20},       // far above: above it
    {0, 300, 0, 0, 0, 20},         // far below: below it
    {0, 0, 7, 7, 3, 3},            // the halving shifts
    {0, 0, -7, -7, -4, -4},
};

INSTANTIATE_TEST_SUITE_P(Positions, SparkTest, testing::ValuesIn(SPARK_CASES), morva::test::RowName{});

TEST(SlashTest, InactiveForItsDelayThenActiveForOneFrame)
{
    for (int32_t delay : {0, 1, 3}) {
        FakeWorld world;
        Slash slash(KIND_ENEMY_ATTACK, delay);
        slash.owner = &world;
        EXPECT_TRUE(slash.persistent);
        // With delay 3, updates 1 to 3 are inactive, update 4 is the active frame and update 5
        // returns true. With delay 0 this loop is skipped and the first update is already active.
        for (int32_t update = 1; update <= delay; ++update) {
            EXPECT_FALSE(slash.tick());
            EXPECT_TRUE(slash.has(MS_INVINCIBLE)) << "delay " << delay << " update " << update;
        }
        EXPECT_FALSE(slash.tick());
        EXPECT_FALSE(slash.has(MS_INVINCIBLE)) << "active for this frame's hit tests";
        EXPECT_TRUE(slash.tick()) << "removed at the update after";
    }
}

TEST(AttackObjectTest, InactiveOrPicturelessAttacksAreNotDrawn)
{
    std::vector<DrawRequest> drawn;
    ObjectDraw::recordInto(&drawn);
    FakePicture picture(32, 32, 1);
    Slash slash(KIND_PLAYER_ATTACK, 0);
    // The slash gets a picture so that only its inactive state can refuse the draw. Refused draws
    // record nothing, hence the two requests counted below.
    slash.setTexture(&picture);
    EXPECT_FALSE(slash.draw(nullptr));
    AttackObject attack(KIND_PLAYER_ATTACK);
    EXPECT_FALSE(attack.draw(nullptr));
    attack.setTexture(&picture);
    attack.drawMode = DRAW_ADD;
    EXPECT_TRUE(attack.draw(nullptr));
    attack.drawMode = DRAW_ALPHA;
    EXPECT_TRUE(attack.draw(nullptr));
    // Recording ends before the assertion, because a failed ASSERT_EQ returns at once and would
    // leave the recorder pointing at the dead local vector.
    ObjectDraw::recordInto(nullptr);
    ASSERT_EQ(drawn.size(), 2U);
    EXPECT_FALSE(drawn[0].atOnce);
    EXPECT_TRUE(drawn[1].atOnce);
    EXPECT_FALSE(attack.ownsAnimation) << "the attack keeps its own state itself";
    EXPECT_EQ(attack.attackState, attack.animation);
}

TEST(AttackObjectTest, LeavingTheRoomEndsItUnlessTheClassSaysOtherwise)
{
    class Boomerang : public AttackObject {
    public:
        Boomerang() : AttackObject(KIND_ENEMY_ATTACK) {}
        bool onLeaveMap() override { return false; }
    };
    FakeWorld world;
    AttackObject plain(KIND_ENEMY_ATTACK);
    Boomerang kept;
    for (AttackObject* attack : {&plain, static_cast<AttackObject*>(&kept)}) {
        attack->owner = &world;
        attack->x = 630;
        attack->vx = 6.0F;
        attack->gravitySuspended = true;
        EXPECT_FALSE(attack->tick());
    }
    // Both attacks survived the first update; the second one tells them apart, since only the
    // override of onLeaveMap returns false.
    EXPECT_TRUE(plain.tick());
    EXPECT_FALSE(kept.tick());
}

TEST(AttackObjectTest, AnAttackHeldByAJewelDoesNothing)
{
    FakeWorld world;
    AttackObject attack(KIND_ENEMY_ATTACK);
    attack.owner = &world;
    attack.heldByJewel = true;
    attack.x = -100;
    // The speed is there to be ignored: an unchanged x shows that tick() skipped the movement.
    attack.vx = 3.0F;
    EXPECT_FALSE(attack.tick());
    EXPECT_EQ(attack.x, -100);
    // Nor is it drawn, though it has a picture and waits in no hidden phase.
    FakePicture picture(32, 32, 1);
    attack.setTexture(&picture);
    EXPECT_FALSE(attack.draw(nullptr));
    attack.heldByJewel = false;
    EXPECT_TRUE(attack.draw(nullptr));
}

TEST(AttackObjectTest, AFallingAttackStopsOnTheGround)
{
    class Rock : public AttackObject {
    public:
        Rock() : AttackObject(KIND_ENEMY_ATTACK) {}
        void onLanded() override { landed += 1; }
        int32_t landed = 0;
    };
    FakeWorld world;
    world.map = morva::test::roomFromArt({"....", "....", "....", "####"});
    Rock rock;
    rock.owner = &world;
    rock.gravity = 5;
    rock.x = 40;
    rock.y = 50;
    rock.setHitRect(0, 0, -4, 4, -4, 4);
    // The bound of 40 turns a rock that does not land into a failed check instead of a hang. The
    // floor is row 3 of 32-pixel cells, so its top is 96 and y ends at 92.
    for (int i = 0; i < 40 && rock.landed == 0; ++i) {
        ObjectSteps::updateAttackObject(rock);
    }
    EXPECT_EQ(rock.landed, 1);
    EXPECT_EQ(rock.y + 4, 96) << "the rectangle's bottom rests on the floor";
    EXPECT_FLOAT_EQ(rock.gravityFactor, 2.0F);
}

}  // namespace
