/*
 * Drives a character through small rooms drawn as text art and checks where standing, jumping,
 * walking, falling and water leave it. The fixture ties a fake world to a test character; enter()
 * builds the room and places the character, then frame() advances it by one ObjectSteps update.
 * Order matters: several tests spend one frame settling on the floor before they jump or walk, and
 * walk() sets a speed that the next frame turns into movement. Wall and slope cases run from
 * parameter tables over the same fixture.
 */
#include "action/obj/ObjectSteps.h"
#include "tests/action/FakeWorld.h"
#include "tests/action/TestChara.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <vector>

using namespace morva::action::obj;
using morva::test::FakeWorld;
using morva::test::roomFromArt;
using morva::test::TestChara;

namespace {

// Feet rest 20 pixels below a character's point.
constexpr int32_t FEET = 20;

// A character standing in a room of 32-pixel tiles, stepped as the world steps it.
class CharaPhysicsTest : public testing::Test {
protected:
    // Takes the height of the feet rather than of the point, so tests can use tile boundaries: the
    // sixth art row starts at 5 * 32 = 160, and feet at 160 put y at 140. Position and
    // gravityFactor are written after loadAll(), so they hold whatever loading sets.
    void enter(std::initializer_list<const char*> art, int32_t x, int32_t feetY)
    {
        world.map = roomFromArt(art);
        chara.owner = &world;
        chara.loadAll();
        chara.x = x;
        chara.y = feetY - FEET;
        chara.gravityFactor = 2.0F;
    }
    // True means the character has ended, as the fall out of the room below shows.
    bool frame() { return ObjectSteps::updateChara(chara); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }

    // Declared before chara so that it is destroyed after it; chara.owner points here.
    FakeWorld world;
    TestChara chara;
};

TEST_F(CharaPhysicsTest, StandsStillOnTheFloor)
{
    enter({"......", "......", "......", "......", "......", "######"}, 50, 160);
    // Repeated frames catch a body that sinks or bounces by a pixel after a correct first landing.
    for (int i = 0; i < 30; ++i) {
        frame();
        ASSERT_EQ(chara.y + FEET, 160) << "frame " << i;
        ASSERT_TRUE(chara.has(MS_STAND));
    }
    EXPECT_EQ(chara.animation, chara.standAnimation.get());
}

TEST_F(CharaPhysicsTest, HeldJumpRisesForItsHoldFramesThenFallsBack)
{
    enter({"......", "......", "......", "......", "......", "......", "......", "......", "......", "######"}, 50,
          288);
    chara.jumpPower = 3;
    frame();  // settle on the floor
    int32_t frameNo = 0;
    std::vector<bool> riseOver;
    // Runs inside each update, before gravity. The first call starts the jump from the floor;
    // later ones push again only while canExtendJump() allows it.
    chara.think = [&](TestChara& c) {
        frameNo += 1;
        if (frameNo == 1) {
            riseOver.push_back(c.jump());
        } else if (c.canExtendJump()) {
            riseOver.push_back(c.jump());
        }
    };
    // Speed after gravity (1 per update): -3 + 1 at the start, -3 + 1 on seven held updates, then +1.
    const int32_t expectedVy[] = {-2, -4, -6, -8, -10, -12, -14, -16, -15, -14};
    int32_t expectedY = 288 - FEET;
    for (const int32_t vy : expectedVy) {
        frame();
        expectedY += vy;
        ASSERT_EQ(static_cast<int32_t>(chara.vy), vy) << "frame " << frameNo;
        ASSERT_EQ(chara.y, expectedY) << "frame " << frameNo;
        ASSERT_TRUE(chara.has(MS_JUMP));
    }
    // Eight calls push and return false. The ninth returns true and adds no speed, so gravity
    // alone takes vy from -16 to -15, and the tenth frame makes no call.
    EXPECT_EQ(riseOver, (std::vector<bool>{false, false, false, false, false, false, false, false, true}));
    EXPECT_EQ(chara.animation, chara.jumpUpAnimation.get());
    for (int i = 0; i < 60 && !chara.has(MS_STAND); ++i) {
        frame();
    }
    EXPECT_TRUE(chara.has(MS_STAND));
    EXPECT_EQ(chara.y + FEET, 288);
    // The settling frame counts as the first landing, the fall after the jump as the second.
    EXPECT_EQ(chara.landings, 2);
}

TEST_F(CharaPhysicsTest, SoakingEndsTheRiseAtOnce)
{
    enter({"......", "......", "......", "......", "......", "######"}, 50, 160);
    frame();
    chara.jump();
    EXPECT_FALSE(chara.jump());
    // Soaking uses up the hold: the next jump() returns true, leaves vy alone and fills the hold
    // counter.
    chara.setFlags(MS_SOAK);
    EXPECT_FALSE(chara.canExtendJump());
    const float vy = chara.vy;
    EXPECT_TRUE(chara.jump());
    EXPECT_EQ(chara.vy, vy);
    EXPECT_EQ(chara.jumpHoldCounter, chara.jumpHoldFrames);
}

TEST_F(CharaPhysicsTest, ACeilingStopsTheRise)
{
    enter({"......", "######", "......", "......", "......", "######"}, 50, 160);
    frame();
    // Strong enough to meet the ceiling while still rising: the head starts at 120, 56 pixels
    // below the underside at 64, and the first two frames would move it 29 + 28 = 57.
    chara.jumpPower = 30;
    chara.jump();
    frames(4);
    EXPECT_GE(chara.y - 20, 64) << "the head stays below the ceiling";
    EXPECT_EQ(chara.jumpHoldCounter, chara.jumpHoldFrames);
}

struct WalkCase {
    const char* name;
    int32_t x;
    int32_t dx;
    // Speed walk() should leave: one pixel less than the distance to the first wall point. With x
    // 125 and the wall at 128 that is 3 - 1 = 2; starting on the wall gives 0 - 1 = -1. A wall
    // exactly dx away does not shorten the step.
    int32_t vx;
};

class WalkScanTest : public CharaPhysicsTest, public testing::WithParamInterface<WalkCase> {};

// A wall in column 4 (x 128..159), rows 3 and 4, above a floor at 160.
TEST_P(WalkScanTest, StopsOnePixelShortOfTheFirstWallPoint)
{
    const WalkCase& c = GetParam();
    enter({"........", "........", "........", "....#...", "....#...", "########"}, c.x, 160);
    frame();
    chara.walk(c.dx);
    EXPECT_EQ(static_cast<int32_t>(chara.vx), c.vx) << c.name;
    EXPECT_TRUE(chara.has(MS_MOVE));
    // Facing follows the requested direction, even where the wall turns the speed the other way.
    EXPECT_EQ(chara.facingRight, c.dx > 0);
}

const WalkCase WALK_CASES[] = {
    {"wall from x + 3", 125, 5, 2},
    {"wall only at x + 5", 123, 5, 5},
    {"free at x + 5", 100, 5, 5},
    {"wall at x itself", 128, 5, -1},
    {"leftward, face at x - 4", 163, -5, -3},
    {"leftward, free", 200, -5, -5},
};

INSTANTIATE_TEST_SUITE_P(Walls, WalkScanTest, testing::ValuesIn(WALK_CASES), morva::test::RowName{});

// The body reaches 10 pixels to each side, so from x 100 it has 18 to go. At 3 a frame, 20 frames
// leave plenty that push against the wall.
TEST_F(CharaPhysicsTest, WalkingIntoAWallStopsTheBodyAtItsFace)
{
    enter({"........", "........", "........", "....#...", "....#...", "########"}, 100, 160);
    frame();
    for (int i = 0; i < 20; ++i) {
        chara.walk(3);
        frame();
        ASSERT_LE(chara.x + 10, 128) << "frame " << i;
    }
    EXPECT_EQ(chara.x + 10, 128);
    EXPECT_EQ(chara.wallColumn, 4);
    EXPECT_EQ(chara.y + FEET, 160);
}

struct SlopeCase {
    const char* name;
    const char* row4;  // the row above the floor (y 128..159)
    int32_t x;
    int32_t feetY;
    int32_t dx;
    int32_t feetAfter;
};

class SlopeWalkTest : public CharaPhysicsTest, public testing::WithParamInterface<SlopeCase> {};

// Walking over a slope keeps the feet on it, never airborne, moving only one way.
TEST_P(SlopeWalkTest, FollowsTheSurfaceWithoutLeavingIt)
{
    const SlopeCase& c = GetParam();
    enter({"........", "........", "........", "........", c.row4, "########"}, c.x, c.feetY);
    frame();
    ASSERT_EQ(chara.y + FEET, c.feetY) << c.name;
    // Up is negative y, so multiplying by this makes progress along the slope non-negative in both
    // directions.
    const int32_t direction = c.feetAfter < c.feetY ? -1 : 1;
    int32_t lastY = chara.y;
    for (int i = 0; i < 80; ++i) {
        chara.walk(c.dx);
        frame();
        ASSERT_GE((chara.y - lastY) * direction, 0) << c.name << " frame " << i << " x " << chara.x;
        ASSERT_FALSE(chara.has(MS_JUMP)) << c.name << " frame " << i << " x " << chara.x;
        lastY = chara.y;
    }
    EXPECT_EQ(chara.y + FEET, c.feetAfter) << c.name;
}

const SlopeCase SLOPE_CASES[] = {
    {"up one tile", "....3###", 60, 160, 3, 128},
    {"down one tile", "###4....", 40, 128, 3, 160},
    {"up two tiles", "...56###", 40, 160, 2, 128},
    {"down two tiles", "##78....", 20, 128, 2, 160},
};

INSTANTIATE_TEST_SUITE_P(Slopes, SlopeWalkTest, testing::ValuesIn(SLOPE_CASES), morva::test::RowName{});

TEST_F(CharaPhysicsTest, WalksOffALedgeAndFalls)
{
    enter({"........", "........", "........", "###.....", "........", "########"}, 40, 96);
    frame();
    ASSERT_EQ(chara.y + FEET, 96);
    bool fell = false;
    for (int i = 0; i < 40; ++i) {
        chara.walk(3);
        frame();
        // Remembered across frames because landing clears the airborne state before the loop ends.
        fell = fell || chara.has(MS_JUMP);
    }
    EXPECT_TRUE(fell);
    EXPECT_EQ(chara.y + FEET, 160);
    EXPECT_TRUE(chara.has(MS_STAND));
}

TEST_F(CharaPhysicsTest, LandsOnAFootholdAndDropsThroughIt)
{
    enter({"........", "........", "........", "--------", "........", "########"}, 50, 40);
    chara.motionFlags = MS_JUMP;
    frames(30);
    EXPECT_EQ(chara.y + FEET, 96) << "carried from above";
    EXPECT_TRUE(chara.has(MS_STAND));
    // One pixel down puts the feet at 97, inside the foothold whose top is 96. From there it no
    // longer carries them, and they fall on to the floor at 160.
    chara.y += 1;
    chara.fall(true);
    EXPECT_TRUE(chara.has(MS_JUMP));
    frames(30);
    EXPECT_EQ(chara.y + FEET, 160) << "the feet inside the foothold pass through";
}

TEST_F(CharaPhysicsTest, FallingBelowTheRoomEndsTheCharacter)
{
    enter({"......", "......", "......", "......", "......", "......"}, 50, 150);
    chara.motionFlags = MS_JUMP;
    // The loop stops at the first true, so an ended character is not stepped again; the limit of
    // 100 keeps a failure from hanging.
    bool finished = false;
    for (int i = 0; i < 100 && !finished; ++i) {
        finished = frame();
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(chara.hp, 0);
}

TEST_F(CharaPhysicsTest, WaterHalvesTheRateAndLightensGravity)
{
    // The character's point, at y 140, lies in the water rows (64 to 159) although its feet are on
    // the floor. One frame replaces the 2.0 set by enter().
    enter({"......", "......", "~~~~~~", "~~~~~~", "~~~~~~", "######"}, 50, 160);
    frame();
    EXPECT_FLOAT_EQ(chara.gravityFactor, 1.5F);
    EXPECT_EQ(chara.updateInterval, 2);
}

TEST_F(CharaPhysicsTest, AFrozenCharacterIsSkipped)
{
    enter({"......", "......", "......", "......", "......", "######"}, 50, 100);
    // The feet hang 60 pixels above the floor, so a single update that was not skipped would show
    // as a fall.
    chara.frozen = true;
    frames(10);
    EXPECT_EQ(chara.y + FEET, 100);
}

}  // namespace
