/*
 * Replays the garden's recorded keys and watches its last room for a chain of events: the keeper
 * at full life, its defeat, the scroll lying in the world and the skill held by the heroine. Two
 * lookups search the world's enemy and item lists afresh at each moment, and their findings are
 * latched into flags, because enemy and item may be gone by the next one. The flags are judged
 * after the replay returns.
 */
#include "action/obj/ObjectIds.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/SpecialItem.h"
#include "action/obj/enemy/Enemy.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "enemies/ordinary/MudManTypeS.h"
#include "records/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/Chain.h"
#include "tests/e2e/common/LinkReplay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

constexpr int kGoalRoom = 13;

// Returns the first match in list order, or null when no slot holds one. The pointer is borrowed
// from the world, so it is used within the moment and not kept.
const obj::enemy::MudManTypeS* keeperOf(const obj::ObjectManager& world)
{
    for (const auto& slot : world.activeEnemyList) {
        if (const auto* keeper = dynamic_cast<const obj::enemy::MudManTypeS*>(slot.enemy)) {
            return keeper;
        }
    }
    return nullptr;
}

// Matches by item code instead of by class, and looks only at items in the world's special list at
// this moment.
bool scrollIn(const obj::ObjectManager& world)
{
    for (const obj::Item* item : world.specialItemList) {
        if (item->code == obj::ITEM_TENGE_NO_SHO) {
            return true;
        }
    }
    return false;
}

class HerbGarden : public morva::test::LinkReplay {};

// The herb garden as the true run's player played it, watched over the
// replay of its keys: the mud man that keeps the last room stands in the
// fight with its full life and is beaten by play, it leaves the tenge
// scroll, she takes it, and the garden clears into the stage select.
TEST_F(HerbGarden, TheKeeperLeavesTheScrollTheHeroineTakesItAndTheGardenClears)
{
    int keeperMaxHp = 0;
    bool keeperStood = false;
    bool keeperBeaten = false;
    bool scrollDropped = false;
    bool taken = false;
    bool cleared = false;
    bool inGarden = false;
    const std::optional<std::string> moved =
        replay(morva::test::chainLink("true", "1_garden"), [&](const Moment& moment) {
            if (moment.label == morva::LABEL_STAGE_S1) {
                inGarden = true;
            } else if (inGarden && moment.label == morva::LABEL_STAGE_SELECT) {
                // Set before the room filter below, since the stage select is no garden room and
                // would never get past it.
                cleared = true;
            }
            const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
            const obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            // The order matters: currentRoom dereferences the stage, which is known to exist only
            // after the world has been found not null.
            if (moment.label != morva::LABEL_STAGE_S1 || world == nullptr ||
                morva::action::stages::currentRoom(*stage) != kGoalRoom) {
                return;
            }
            if (const auto* keeper = keeperOf(*world)) {
                // Full life is latched at the first moment hp equals maxHp, and later damage does
                // not clear it.
                keeperStood = keeperStood || keeper->hp == keeper->maxHp;
                keeperMaxHp = keeper->maxHp;
                // Zero hp counts only after full life was seen, so a keeper met already at 0 of a
                // larger maximum would not pass as beaten.
                keeperBeaten = keeperBeaten || (keeperStood && keeper->hp <= 0);
            }
            scrollDropped = scrollDropped || scrollIn(*world);
            // Reached only in room 13, so the skill flag has to be seen set before she leaves that
            // room.
            taken = taken || (world->playerData != nullptr && world->playerData->RuziSkillJN);
        }, [&] { return cleared; });

    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    EXPECT_TRUE(keeperStood) << "the keeper of room 13 stood in the fight with its whole life";
    // Stays 0 if no keeper was ever met, which fails here too.
    EXPECT_GT(keeperMaxHp, 1);
    EXPECT_TRUE(keeperBeaten) << "and was beaten";
    EXPECT_TRUE(scrollDropped) << "it left the tenge scroll";
    EXPECT_TRUE(taken) << "the heroine holds the scroll";
    EXPECT_TRUE(cleared) << "the garden cleared into the stage select";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
