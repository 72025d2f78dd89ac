#include "tests/player/PlayerRig.h"
#include "tests/support/HeadlessTest.h"

#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using morva::config::SettingData;
namespace ev = kolt::dxt::event;

class PlayerMoveTest : public HeadlessTest {
protected:
    PlayerRig rig;
    TestHeroine& me() { return *rig.heroine; }
};

TEST_F(PlayerMoveTest, TheRigStandsTheHeroineOnTheFloor)
{
    EXPECT_TRUE(me().has(MS_STAND));
    EXPECT_EQ(me().y + 50, PlayerRig::FLOOR_Y);
    EXPECT_EQ(me().x, 300);
}

TEST_F(PlayerMoveTest, HoldingASideWalksAtTheWalkingSpeed)
{
    rig.frame(ev::BUTTON_RIGHT);
    const int32_t x0 = me().x;
    rig.frames(10, ev::BUTTON_RIGHT);
    EXPECT_EQ(me().x - x0, 30);
    EXPECT_TRUE(me().facingRight);
    EXPECT_TRUE(me().has(MS_MOVE));
    EXPECT_FALSE(me().has(MS_DASH));
    rig.frames(10, ev::BUTTON_LEFT);
    EXPECT_FALSE(me().facingRight);
}


struct TapCase {
    const char* name;
    int gap;  // empty frames between the release frame and the second press
    bool dashes;
};

class DoubleTapTest : public HeadlessTest, public ::testing::WithParamInterface<TapCase> {};

// The release opens a window of 10 frames: the second press dashes on any of
// the ten frames after the release, not on the eleventh.
TEST_P(DoubleTapTest, ASecondPressWithinTheWindowDashes)
{
    PlayerRig rig;
    TestHeroine& me = *rig.heroine;
    rig.frames(2, ev::BUTTON_RIGHT);
    rig.frame(0);
    rig.frames(GetParam().gap, 0);
    const int32_t x0 = me.x;
    rig.frame(ev::BUTTON_RIGHT);
    EXPECT_EQ(me.has(MS_DASH), GetParam().dashes);
    EXPECT_EQ(me.x - x0, GetParam().dashes ? 6 : 3);
}

INSTANTIATE_TEST_SUITE_P(Window, DoubleTapTest,
                         ::testing::Values(TapCase{"at_once", 0, true}, TapCase{"last_frame", 9, true},
                                           TapCase{"too_late", 10, false}),
                         RowName());

TEST_F(PlayerMoveTest, ADashRunsAtTwiceTheWalkingSpeedUntilTheKeyIsLetGo)
{
    rig.frames(2, ev::BUTTON_LEFT);
    rig.frame(0);
    rig.frame(ev::BUTTON_LEFT);
    const int32_t x0 = me().x;
    rig.frames(30, ev::BUTTON_LEFT);
    EXPECT_EQ(x0 - me().x, 30 * 6);
    EXPECT_TRUE(me().has(MS_DASH));
    EXPECT_EQ(me().animation, me().dashAnimation.get());
    // The release frame only opens the window again; the next one stands.
    rig.frame(0);
    EXPECT_EQ(me().leftTapTimer, Player::DOUBLE_TAP_FRAMES);
    rig.frame(0);
    EXPECT_FALSE(me().has(MS_DASH));
    EXPECT_EQ(me().animation, me().standAnimation.get());
}

// The input reports a release only after a hold of two updates or more, so a
// tap of a single frame opens no window.
TEST_F(PlayerMoveTest, ASingleFrameTapOpensNoDoubleTapWindow)
{
    rig.frame(ev::BUTTON_RIGHT);
    rig.frame(0);
    EXPECT_EQ(me().rightTapTimer, -1);
    rig.frame(ev::BUTTON_RIGHT);
    EXPECT_FALSE(me().has(MS_DASH));
}

TEST_F(PlayerMoveTest, LettingGoOfLeftWhileRightIsHeldOpensNoLeftWindow)
{
    rig.frames(2, ev::BUTTON_LEFT | ev::BUTTON_RIGHT);
    rig.frame(ev::BUTTON_RIGHT);
    EXPECT_EQ(me().leftTapTimer, -1);
    rig.frame(ev::BUTTON_RIGHT);
    rig.frame(0);
    EXPECT_EQ(me().rightTapTimer, Player::DOUBLE_TAP_FRAMES);
    rig.frame(ev::BUTTON_LEFT);
    EXPECT_FALSE(me().has(MS_DASH));
}

// The rise of a jump: 4 px/update taken off at the start and on each held
// update until the hold runs out, gravity adding 1 px/update each update.
int32_t apexOf(PlayerRig& rig, int heldFrames)
{
    const int jump = rig.key(SettingData::ACTION_JUMP);
    const int32_t y0 = rig.heroine->y;
    int32_t top = y0;
    for (int i = 0; i < 60; ++i) {
        rig.frame(i < heldFrames ? jump : 0);
        top = std::min(top, rig.heroine->y);
    }
    return y0 - top;
}

TEST_F(PlayerMoveTest, HoldingJumpRisesHigherAndLettingGoKeepsTheSpeedGained)
{
    EXPECT_EQ(apexOf(rig, 30), 3 + 6 + 9 + 12 + 15 + 14 * 15 / 2);
    EXPECT_TRUE(me().has(MS_STAND));
    EXPECT_EQ(apexOf(rig, 1), 3 + 2 + 1);
    const int jump = rig.key(SettingData::ACTION_JUMP);
    rig.frames(3, jump);
    const float vy = me().vy;
    rig.frame(0);
    // The release ends the hold: gravity alone acts on the speed.
    EXPECT_FLOAT_EQ(me().vy, vy + 1.0F);
    EXPECT_EQ(me().jumpHoldCounter, me().jumpHoldFrames);
    EXPECT_FALSE(me().jumpLocked);
}

TEST_F(PlayerMoveTest, DownWithJumpStartsNoJump)
{
    rig.frames(5, ev::BUTTON_DOWN | rig.key(SettingData::ACTION_JUMP));
    EXPECT_TRUE(me().has(MS_STAND));
    EXPECT_FALSE(me().has(MS_JUMP));
}

TEST_F(PlayerMoveTest, AHeldJumpKeyStartsNoSecondJumpAfterTheLanding)
{
    const int jump = rig.key(SettingData::ACTION_JUMP);
    rig.frames(60, jump);
    EXPECT_TRUE(me().has(MS_STAND));
    EXPECT_TRUE(me().jumpLocked);
    rig.frame(0);
    rig.frame(jump);
    EXPECT_TRUE(me().has(MS_JUMP));
}

TEST_F(PlayerMoveTest, ACeilingEndsTheRiseUntilTheKeyIsLetGo)
{
    rig.stage.room = roomFromArt({
        "....................", "....................", "....................", "....................",
        "....................", "....................", "....................", "....................",
        "....................", "....................", "####################", "....................",
        "....................", "....................", "####################",
    });
    const int jump = rig.key(SettingData::ACTION_JUMP);
    bool locked = false;
    int frames = 0;
    while (frames < 10 && !locked) {
        rig.frame(jump);
        locked = me().jumpLocked;
        frames += 1;
    }
    ASSERT_TRUE(locked);
    EXPECT_LT(frames, 5) << "before the hold ran out";
    EXPECT_EQ(me().jumpHoldCounter, me().jumpHoldFrames);
    EXPECT_GE(me().getBodyRect().worldTop(0), 11 * 32);
}

}  // namespace
}  // namespace morva::test
