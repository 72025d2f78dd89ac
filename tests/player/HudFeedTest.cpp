#include "player/hud/FlowerGauge.h"
#include "player/hud/GaugeFeed.h"
#include "player/hud/LifeGauge.h"
#include "player/hud/SkillGauge.h"
#include "tests/player/PlayerRig.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;
using namespace morva::action::cmp;
using morva::config::SettingData;

// The gauges over the stage as the action scene feeds them after each
// update of the world: from the heroine, her receiver and the skill points.
class HudFeedTest : public HeadlessTest {
protected:
    PlayerRig rig;
    gauge::LifeGauge life{100, 100};
    gauge::SkillGauge skill{100, 100};
    gauge::FlowerGauge flower;
    GaugeFeed feed{life, skill, flower, nullptr};

    void play(int frames, int word = 0)
    {
        for (int i = 0; i < frames; ++i) {
            rig.frame(word);
            HudValues v;
            v.hp = rig.heroine->getHp();
            v.skillPoints = rig.heroine->getSkillPoints();
            v.playerFlags = rig.heroine->motionFlags;
            v.spiritGauge = rig.world.receiver->gauge;
            v.soakCounter = rig.world.receiver->particleCounter;
            feed.refresh(v);
        }
    }
};

TEST_F(HudFeedTest, TheFlowerHoldsFullThroughThePoseThenShowsTheTimeLeft)
{
    rig.world.receiver->gauge = 1000;
    play(1, rig.key(SettingData::ACTION_LIBERATE));
    EXPECT_EQ(flower.getValue(), 1000);
    EXPECT_TRUE(flower.isSuppressed());
    play(14);
    EXPECT_EQ(flower.getValue(), 1000);
    play(1);
    EXPECT_FALSE(flower.isSuppressed());
    play(100);
    EXPECT_EQ(flower.getValue(), 1000 - 115);
    EXPECT_EQ(skill.getValue(), 100);
    // Death while liberated empties the flower in the same frame.
    rig.heroine->die();
    play(1);
    EXPECT_EQ(flower.getValue(), 0);
}

TEST_F(HudFeedTest, TheSkillGaugeFollowsTheSpendingAndTheRefill)
{
    rig.progress.RuziSkillN = true;
    play(1, rig.key(SettingData::ACTION_SKILL));
    EXPECT_EQ(skill.getValue(), 80);
    play(99);
    EXPECT_EQ(skill.getValue(), 81);
}

}  // namespace
}  // namespace morva::test
