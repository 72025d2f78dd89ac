/*
 * Checks ActionObject by itself, with no world around it: collision, gravity, rotation, ticking,
 * animation, drawing and the handles that point at objects. A small subclass counts the callbacks,
 * so a test can see when the base class makes them. The collision rules run as tables whose rows
 * each build two fresh objects; the other tests set fields directly, run a step or some ticks and
 * compare the numbers.
 */
#include "action/obj/ActionObject.h"
#include "action/obj/ObjectDraw.h"
#include "tests/action/FakeWorld.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <memory>

using namespace morva::action::obj;
using morva::test::FakePicture;

namespace {

class Box : public ActionObject {
public:
    explicit Box(int32_t kind = KIND_ENEMY) : ActionObject(kind) {}
    bool update() override
    {
        updates += 1;
        return false;
    }
    void onAnimationEnd() override { ends += 1; }
    void onCollide() override { collisions += 1; }
    int32_t updates = 0;
    int32_t ends = 0;
    int32_t collisions = 0;
};

struct HitCase {
    const char* name;
    int32_t ax, ay;
    bool aRight;
    HitRect a;
    int32_t bx, by;
    bool bRight;
    HitRect b;
    bool hits;
};

class CheckHitTest : public testing::TestWithParam<HitCase> {};

// A rectangle is its two offsets followed by the left, right, top and bottom extents. Facing right
// negates the x offset and leaves the extents as they are: in the last row A spans -2..8 and meets
// B at 7..8, while mirrored extents would give -8..2 and miss.
TEST_P(CheckHitTest, ComparesMirroredWorldRectangles)
{
    const HitCase& c = GetParam();
    Box a;
    Box b;
    a.x = c.ax;
    a.y = c.ay;
    a.facingRight = c.aRight;
    a.hitRects = {c.a};
    b.x = c.bx;
    b.y = c.by;
    b.facingRight = c.bRight;
    b.hitRects = {c.b};
    EXPECT_EQ(a.checkHit(b), c.hits) << c.name;
    // The single call on A reports a hit to both objects, once each; a miss reports nothing.
    EXPECT_EQ(a.collisions, c.hits ? 1 : 0);
    EXPECT_EQ(b.collisions, c.hits ? 1 : 0);
}

// A: 0..10 wide around its point. B's rectangle spans 10..20 when placed at 10.
const HitCase HIT_CASES[] = {
    {"overlap", 0, 0, false, {0, 0, 0, 10, 0, 10}, 5, 0, false, {0, 0, 0, 10, 0, 10}, true},
    {"shared vertical edge", 0, 0, false, {0, 0, 0, 10, 0, 10}, 10, 0, false, {0, 0, 0, 10, 0, 10}, false},
    {"shared horizontal edge", 0, 0, false, {0, 0, 0, 10, 0, 10}, 0, 10, false, {0, 0, 0, 10, 0, 10}, false},
    // offsetX 10 facing left puts the box at 10..20; facing right at -10..0.
    {"offset facing left", 0, 0, false, {10, 0, 0, 10, 0, 10}, 15, 0, false, {0, 0, 0, 2, 0, 10}, true},
    {"offset facing right", 0, 0, true, {10, 0, 0, 10, 0, 10}, 15, 0, false, {0, 0, 0, 2, 0, 10}, false},
    {"offset facing right lies at x - 10", 0, 0, true, {10, 0, 0, 10, 0, 10}, -5, 0, false, {0, 0, 0, 2, 0, 10}, true},
    {"extents keep their sides", 0, 0, true, {0, 0, -2, 8, 0, 10}, 7, 0, false, {0, 0, 0, 1, 0, 10}, true},
};

INSTANTIATE_TEST_SUITE_P(Rectangles, CheckHitTest, testing::ValuesIn(HIT_CASES), morva::test::RowName{});

struct InvincibleCase {
    int32_t kind;
    int32_t ownFlags;
    int32_t otherFlags;
    bool ownNoHit;
    bool hits;
};

class InvincibleTest : public testing::TestWithParam<InvincibleCase> {};

TEST_P(InvincibleTest, OnlyItemsTouchTheInvincible)
{
    const InvincibleCase& c = GetParam();
    Box a(c.kind);
    Box b;
    a.motionFlags = c.ownFlags;
    b.motionFlags = c.otherFlags;
    a.noHit = c.ownNoHit;
    // Same place and same rectangle, so the overlap is certain and the flags, the kind and noHit
    // decide.
    a.hitRects = b.hitRects = {HitRect{0, 0, -5, 5, -5, 5}};
    EXPECT_EQ(a.checkHit(b), c.hits);
}

// Invincibility on either side stops an attack, but an item still touches an invincible object.
// MS_DEAD stops the hit when it is on the object whose checkHit() runs, and not when it is on the
// other one.
const InvincibleCase INVINCIBLE_CASES[] = {
    {KIND_ITEM, 0, MS_INVINCIBLE, false, true},
    {KIND_PLAYER_ATTACK, 0, MS_INVINCIBLE, false, false},
    {KIND_PLAYER_ATTACK, MS_INVINCIBLE, 0, false, false},
    {KIND_PLAYER_ATTACK, MS_DEAD, 0, false, false},
    {KIND_PLAYER_ATTACK, 0, MS_DEAD, false, true},
    {KIND_PLAYER_ATTACK, 0, 0, true, false},
    {KIND_PLAYER_ATTACK, 0, 0, false, true},
};

INSTANTIATE_TEST_SUITE_P(Flags, InvincibleTest, testing::ValuesIn(INVINCIBLE_CASES), morva::test::RowName{});

TEST(ActionObjectTest, GravityKeepsSpeedWithinTwenty)
{
    for (int32_t gravity : {0, 5, 100, 100000, -100000}) {
        Box box;
        box.gravity = gravity;
        box.gravityFactor = 2.0F;
        for (int i = 0; i < 50; ++i) {
            box.applyGravity();
            ASSERT_GE(box.vy, -20.0F);
            ASSERT_LE(box.vy, 20.0F);
        }
    }
}

TEST(ActionObjectTest, GravityStepIsSmallerWhileFlinching)
{
    Box box;
    box.gravity = 10;
    box.gravityFactor = 2.0F;
    box.applyGravity();
    EXPECT_FLOAT_EQ(box.vy, 2.0F);
    // Cleared so that the next value is one step's share and not added to the 2.0 before it.
    box.vy = 0.0F;
    box.motionFlags = MS_DAMAGE;
    box.applyGravity();
    EXPECT_FLOAT_EQ(box.vy, 0.7F);
    EXPECT_EQ(box.y, 2);  // 2 then 0 (0.7 truncated)
}

TEST(ActionObjectTest, RotationWrapsIntoWholeCircle)
{
    struct Case {
        int32_t from, by, to;
    };
    // Each row is start, turn and result: 0 - 750 is -750, and three whole turns of 360 bring it
    // to 330; 7200 is twenty turns and lands on 0.
    for (const Case c : {Case{10, -30, 340}, Case{0, 400, 40}, Case{0, -750, 330}, Case{359, 1, 0}, Case{0, 7200, 0}}) {
        Box box;
        box.angle = c.from;
        box.rotate(c.by);
        EXPECT_EQ(box.angle, c.to) << c.from << " by " << c.by;
    }
}

TEST(ActionObjectTest, UpdateIntervalRunsEverySecondTick)
{
    Box box;
    box.updateInterval = 2;
    for (int i = 0; i < 10; ++i) {
        box.tick();
    }
    EXPECT_EQ(box.updates, 5);
}

TEST(ActionObjectTest, AnimationWrapsAfterItsFramesAndPeriods)
{
    FakePicture picture(32, 32, 3);
    Box box;
    box.setTexture(&picture);
    box.period = 2;
    EXPECT_EQ(box.centreX, 16);
    // Three frames of two ticks make a cycle of 6, so the sixth tick calls onAnimationEnd() once
    // and returns to frame 0; two more ticks bring frame 1.
    for (int i = 0; i < 6; ++i) {
        box.tick();
    }
    EXPECT_EQ(box.ends, 1);
    EXPECT_EQ(box.animation->getFrame(), 0);
    box.tick();
    box.tick();
    EXPECT_EQ(box.animation->getFrame(), 1);
}

TEST(ActionObjectTest, OneFramePictureNeverEndsItsAnimation)
{
    // A frame count of -1 behaves like a single frame. 20000 ticks run well past 10000, so
    // tickCounter has to start over on the way even though no animation end comes.
    for (int32_t frames : {1, -1}) {
        FakePicture picture(32, 32, frames);
        Box box;
        box.setTexture(&picture);
        for (int i = 0; i < 20000; ++i) {
            box.tick();
        }
        EXPECT_EQ(box.ends, 0);
        EXPECT_LT(box.tickCounter, 10000);
    }
}

TEST(ActionObjectTest, HoldLastFrameStopsOnTheLastCell)
{
    FakePicture picture(32, 32, 6);
    Box box;
    box.setTexture(&picture);
    box.holdLastFrame();
    EXPECT_EQ(box.animation->getFrame(), 5);
    EXPECT_FALSE(box.animating);
}

TEST(ActionObjectTest, InvincibleObjectsDrawHalfSeeThrough)
{
    FakePicture picture(32, 32, 1);
    Box box;
    std::vector<DrawRequest> drawn;
    ObjectDraw::recordInto(&drawn);
    // Without a texture draw() returns false and records no request, which is why three draws
    // leave two entries.
    EXPECT_FALSE(box.draw(nullptr));
    box.setTexture(&picture);
    box.facingRight = true;
    box.showX = 7;
    EXPECT_TRUE(box.draw(nullptr));
    box.motionFlags = MS_INVINCIBLE;
    EXPECT_TRUE(box.draw(nullptr));
    // The recorder holds a pointer to the local vector, so it is detached before the vector goes
    // away, and ahead of the ASSERT, which can leave the test early.
    ObjectDraw::recordInto(nullptr);
    ASSERT_EQ(drawn.size(), 2U);
    EXPECT_EQ(drawn[0].alpha, 255);
    EXPECT_TRUE(drawn[0].flipX);
    EXPECT_EQ(drawn[0].x, 7);
    EXPECT_EQ(drawn[1].alpha, 150);
}

TEST(ObjectHandleTest, ReadsNullOnceTheObjectLeavesTheWorld)
{
    auto box = std::make_unique<Box>();
    ObjectHandle<Box> handle(box.get());
    ObjectHandle<Box> copy = handle;
    EXPECT_EQ(handle.get(), box.get());
    // retire() clears the handle and its copy while the object itself still exists.
    box->retire();
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);

    auto other = std::make_unique<Box>();
    // Destroying an object without retire() clears its handle as well, here one typed on the base
    // class.
    ObjectHandle<ActionObject> later(other.get());
    other.reset();
    EXPECT_FALSE(later);
    EXPECT_EQ(ObjectHandle<Box>().get(), nullptr);
}

}  // namespace
