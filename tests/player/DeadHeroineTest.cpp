#include "action/obj/Cherry.h"
#include "action/obj/ObjectHandle.h"
#include "action/obj/RengeNoSho.h"
#include "tests/player/PlayerRig.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

namespace morva::test {
namespace {

using namespace morva::action::obj;

// The heroine under the real world, struck down by one blow she cannot
// survive; a drop is then laid where she lies.
class DeadHeroineTest : public HeadlessTest {
protected:
    PlayerRig rig{false};
    TestHeroine& me() { return *rig.heroine; }

    // A blow she cannot survive, then frames until she lies dead.
    void strikeDown()
    {
        rig.world.enemyAttackList.push_back(
            std::make_unique<StillAttack>(KIND_ENEMY_ATTACK, me().x, me().y, false));
        rig.world.enemyAttackList.back()->power = 1000;
        for (int i = 0; i < 120 && !me().has(MS_DEAD); ++i) {
            rig.frame(0);
        }
        ASSERT_TRUE(me().has(MS_DEAD));
        ASSERT_EQ(me().hp, 0);
    }

    // Frames until the world reports her gone, at most `limit`.
    int framesUntilFinished(int limit)
    {
        for (int i = 1; i <= limit; ++i) {
            rig.pad.word = 0;
            rig.pad.update();
            if (rig.world.update(&rig.pad)) {
                return i;
            }
        }
        return -1;
    }
};

// The scene restarts her once the world reports her gone and her life reads
// 0; a cherry under her must not lift it again, or the restart never comes.
TEST_F(DeadHeroineTest, ACherryUnderHerStaysAndHerLifeStaysAtNothing)
{
    strikeDown();
    auto cherry = std::make_unique<Cherry>();
    cherry->x = me().x;
    cherry->y = me().y;
    const ObjectHandle<Item> handle(cherry.get());
    rig.world.addHealItem(std::move(cherry));

    const int finishedAfter = framesUntilFinished(120);

    EXPECT_GT(finishedAfter, 0) << "the world reports her gone";
    EXPECT_EQ(rig.world.getPlayerHp(), 0);
    EXPECT_TRUE(handle) << "the cherry is still there";
    EXPECT_EQ(rig.world.healItemList.size(), 1U);
}

TEST_F(DeadHeroineTest, AScrollUnderHerIsLeftWhereItLies)
{
    strikeDown();
    auto scroll = std::make_unique<RengeNoSho>();
    scroll->x = me().x;
    scroll->y = me().y;
    rig.world.addSpecialItem(std::move(scroll));

    rig.frames(10, 0);

    EXPECT_FALSE(rig.progress.RuziSkillN);
    EXPECT_EQ(rig.world.specialItemList.size(), 1U);
}

}  // namespace
}  // namespace morva::test
