#include "action/obj/Item.h"
#include "action/obj/ObjectIds.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "enemies/bosses/GhostBlack.h"
#include "records/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/Chain.h"
#include "tests/e2e/common/LinkReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

// The floor the ghosts rest on and tackle along.
constexpr int kGhostFloorY = 512;

obj::Item* fragmentIn(const obj::ObjectManager& world, int code)
{
    for (obj::Item* item : world.specialItemList) {
        if (item->code == code) {
            return item;
        }
    }
    return nullptr;
}

class BlackGhostInPlay : public morva::test::LinkReplay {};

// The black ghost as the true run's player fought it, watched over the
// replay of its keys: each time its room places it, it stands with its
// whole life, goes up and comes down again, and is beaten by play at last;
// the fragment it leaves is taken, and the stage clears into the memory.
TEST_F(BlackGhostInPlay, StandsWithItsWholeLifeAtEachTryAndIsBeatenByPlay)
{
    constexpr int kBossRoom = 16;
    std::vector<int> lifeAtEachTry;
    bool inRoom = false;
    bool beaten = false;
    bool dropped = false;
    bool taken = false;
    int highest = kGhostFloorY;
    int maxHp = 0;
    std::vector<int> labels;
    const std::optional<std::string> moved =
        replay(morva::test::chainLink("true", "3_ex3"), [&](const Moment& moment) {
            if (labels.empty() || labels.back() != moment.label) {
                labels.push_back(moment.label);
            }
            const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
            const obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            if (moment.label == morva::LABEL_STAGE_EX3 && world != nullptr && world->playerData != nullptr) {
                taken = taken || (dropped && world->playerData->Kakera2);
            }
            const bool here = moment.label == morva::LABEL_STAGE_EX3 && world != nullptr &&
                              morva::action::stages::isInRoom(*stage, kBossRoom);
            if (!here) {
                inRoom = false;
                return;
            }
            const auto* ghost = dynamic_cast<const obj::GhostBlack*>(world->boss.get());
            if (ghost == nullptr) {
                return;
            }
            if (!inRoom) {
                inRoom = true;
                lifeAtEachTry.push_back(ghost->hp);
                maxHp = ghost->maxHp;
            }
            highest = std::min(highest, ghost->y);
            beaten = beaten || ghost->hp <= 0;
            dropped = dropped || fragmentIn(*world, obj::ITEM_OMOIDE_NO_KAKERA2) != nullptr;
        });

    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    // The normal level's life, the whole of it at every try.
    EXPECT_EQ(maxHp, 1000);
    ASSERT_FALSE(lifeAtEachTry.empty());
    EXPECT_EQ(lifeAtEachTry, std::vector<int>(lifeAtEachTry.size(), 1000));
    EXPECT_LE(highest, obj::GhostBlack::TOP_Y) << "it went up and came down again";
    EXPECT_TRUE(beaten);
    EXPECT_TRUE(dropped) << "the fragment it dropped";
    EXPECT_TRUE(taken) << "and the heroine took";
    const auto ex3 = std::find(labels.begin(), labels.end(), morva::LABEL_STAGE_EX3);
    EXPECT_NE(std::find(ex3, labels.end(), morva::LABEL_MEMORY2), labels.end()) << "the stage cleared into the memory";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
