#include "tests/player/PlayerRig.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace morva::test
