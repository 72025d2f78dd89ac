#include "action/obj/Boss.h"
#include "action/obj/Item.h"
#include "action/obj/ObjectIds.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/ActionSceneStageEX2.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "enemies/bosses/GhostWhite.h"
#include "records/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/Chain.h"
#include "tests/e2e/common/LinkReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

constexpr int kBossRoom = morva::action::ActionSceneStageEX2::BOSS_ROOM;

const obj::ObjectManager* worldOf(const Moment& moment)
{
    const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
    return stage != nullptr ? stage->getObjectManager() : nullptr;
}

bool fragmentIn(const obj::ObjectManager& world)
{
    return std::any_of(world.specialItemList.begin(), world.specialItemList.end(),
                       [](const obj::Item* item) { return item->code == obj::ITEM_OMOIDE_NO_KAKERA1; });
}

class WhiteGhostStage : public morva::test::LinkReplay {
protected:
    const morva::test::ChainLink& link() const { return morva::test::chainLink("true", "2_ex2"); }
};

// The white ghost's stage as the true run's player played it, watched over
// the replay of its keys: entered from the map, every room of it from the
// first to the boss room (the side room too), and the first fragment, not
// held before, held once the memory scene follows.
TEST_F(WhiteGhostStage, IsPlayedThroughEveryRoomToTheFragmentAndTheMemory)
{
    std::set<int> entered;
    std::optional<bool> heldAtTheStart;
    bool heldInTheMemory = false;
    const std::optional<std::string> moved = replay(link(), [&](const Moment& moment) {
        if (moment.label == morva::LABEL_MEMORY1 && progress != nullptr) {
            heldInTheMemory = progress->Kakera1;
        }
        const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
        if (moment.label != morva::LABEL_STAGE_EX2 || stage == nullptr || worldOf(moment) == nullptr) {
            return;
        }
        if (!heldAtTheStart && progress != nullptr) {
            heldAtTheStart = progress->Kakera1;
        }
        entered.insert(morva::action::stages::currentRoom(*stage));
    });

    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    std::set<int> everyRoom;
    for (int room = 1; room <= kBossRoom; ++room) {
        everyRoom.insert(room);
    }
    EXPECT_EQ(entered, everyRoom) << "every room, from the first to the boss room";
    EXPECT_EQ(heldAtTheStart, std::optional<bool>(false));
    EXPECT_TRUE(heldInTheMemory) << "the fragment taken";
    const auto stageAt = std::find(trace.begin(), trace.end(), morva::LABEL_STAGE_EX2);
    ASSERT_NE(stageAt, trace.end());
    ASSERT_NE(stageAt + 1, trace.end());
    EXPECT_EQ(*(stageAt + 1), morva::LABEL_MEMORY1) << "the stage clears into the memory scene";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

// Its boss room as the player fought it: the stage's own walk brings her
// in, the ghost stands with its whole life, goes up and comes down again,
// is beaten by play, drops the fragment, she takes it and the stage clears.
TEST_F(WhiteGhostStage, TheGhostFightsIsBeatenAndDropsTheFragmentSheTakes)
{
    bool walkedIn = false;
    bool stood = false;
    bool beaten = false;
    bool dropped = false;
    bool taken = false;
    bool cleared = false;
    int highest = 1 << 20;
    const std::optional<std::string> moved = replay(link(), [&](const Moment& moment) {
        const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
        const obj::ObjectManager* world = worldOf(moment);
        if (moment.label != morva::LABEL_STAGE_EX2 || world == nullptr ||
            morva::action::stages::currentRoom(*stage) != kBossRoom) {
            return;
        }
        walkedIn = walkedIn || world->state == obj::STATE_SCRIPTED_WALK;
        if (const auto* ghost = dynamic_cast<const obj::GhostWhite*>(world->boss.get())) {
            stood = stood || ghost->hp == ghost->maxHp;
            if (stood && ghost->hp > 0) {
                highest = std::min(highest, ghost->y);
            }
            beaten = beaten || (stood && ghost->hp <= 0);
        }
        dropped = dropped || (beaten && fragmentIn(*world));
        taken = taken || (beaten && progress != nullptr && progress->Kakera1);
        cleared = cleared || (taken && (stage->stateFlags & ActionScene::ACTION_FADE_OUT) != 0);
    });

    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    EXPECT_TRUE(walkedIn) << "the stage's walk into the boss room";
    EXPECT_TRUE(stood) << "the ghost stood in the fight with its whole life";
    EXPECT_LE(highest, obj::GhostWhite::TOP_Y) << "it went up and came down again";
    EXPECT_TRUE(beaten);
    EXPECT_TRUE(dropped) << "the fragment it dropped";
    EXPECT_TRUE(taken) << "and the heroine took";
    EXPECT_TRUE(cleared) << "the stage cleared";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
