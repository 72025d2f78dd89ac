/*
 * Replays recorded keys through stage 6 and samples the running scene at each moment handed to the
 * callback. The samples gather in containers local to the test, most of them keyed by room, and
 * are judged only after the replay returns. Scene labels are noted first, because the guards after
 * them return early. Some samples accumulate, one is overwritten and one latches, so each
 * expectation reads its container differently.
 */
#include "action/obj/Boss.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/enemy/Enemy.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/ActionSceneStage6.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "enemies/common/ShadowEnemy.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/LinkReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

using morva::action::ActionScene;
using morva::test::Moment;
namespace obj = morva::action::obj;
namespace stages = morva::action::stages;

namespace {

class LateStages : public morva::test::LinkReplay {};

// The rush, as the chain's player fought it, watched over the replay of
// its keys: in each of the five rush rooms the stage spawns its shadows,
// its rush music plays while one stands, they are beaten, the door opens
// and the stage music comes back; the player goes on through the door,
// reaches room 15 and the stage clears to the story before Arfild.
TEST_F(LateStages, ChapterSixsFiveRushRoomsAreFoughtThroughToItsClear)
{
    std::map<int, std::set<std::string>> shadows;
    std::map<int, std::set<int>> musicWhileStanding;
    std::map<int, int> musicOnceEmpty;
    std::map<int, bool> doorOpen;
    std::set<int> rooms;
    std::vector<int> labels;
    const std::optional<std::string> moved = replay("7_stage6", [&](const Moment& moment) {
        // Repeats in a row fold into one entry, while a scene entered again later is listed again.
        if (labels.empty() || labels.back() != moment.label) {
            labels.push_back(moment.label);
        }
        const auto* six = dynamic_cast<const morva::action::ActionSceneStage6*>(moment.scene);
        if (six == nullptr || six->getObjectManager() == nullptr ||
            six->getObjectManager()->getPlayerChara() == nullptr) {
            return;
        }
        const ActionScene& stage = *six;
        const obj::ObjectManager& world = *six->getObjectManager();
        const auto& rush = morva::action::ActionSceneStage6::RUSH_ROOMS;
        const int room = stages::currentRoom(stage);
        rooms.insert(room);
        // stateFlags is compared whole, so a frame with any other flag beside ACTION_PLAY is
        // skipped too.
        if (std::find(rush.begin(), rush.end(), room) == rush.end() ||
            stage.getStageData()->getShifter() != nullptr || stage.stateFlags != ActionScene::ACTION_PLAY) {
            return;
        }
        bool standing = false;
        for (const auto& slot : world.activeEnemyList) {
            if (dynamic_cast<const obj::ShadowEnemy*>(slot.enemy) != nullptr) {
                std::string name = typeid(*slot.enemy).name();
                // The mangled type name is cut at "Shadow", which drops the namespaces before it;
                // the E that closes a nested name stays, hence "ShadowRenisE" below.
                shadows[room].insert(name.substr(name.find("Shadow")));
                // A shadow at 0 hp is still named but no longer stands; in a room with two, one
                // with hp left is enough.
                standing = standing || slot.enemy->hp > 0;
            }
        }
        if (standing) {
            musicWhileStanding[room].insert(six->rushMusic);
        } else {
            // Overwritten at each such sample, even before a spawn, so the last one is judged.
            musicOnceEmpty[room] = six->rushMusic;
        }
        const int door = room == 11 ? 13 : 12;
        // Latched: one sample with the cell at 0 counts for good. Room 11 reads cell (13, 8), the
        // others (12, 8).
        doorOpen[room] = doorOpen[room] || stage.getStageData()->currentMap()->cell(door, 8) == 0;
    }, [&] { return labels.back() == morva::LABEL_ARFILD_BEFORE; });

    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    const std::map<int, std::set<std::string>> expected{
        {3, {"ShadowRenisE"}},  {5, {"ShadowMelfyE", "ShadowMilfyE"}}, {7, {"ShadowIreneE"}},
        {9, {"ShadowBloodE"}},  {11, {"ShadowBerfermE"}},
    };
    EXPECT_EQ(shadows, expected) << "the shadows spawned in each rush room";
    int rushIndex = 0;
    for (int room : morva::action::ActionSceneStage6::RUSH_ROOMS) {
        ++rushIndex;
        // The first rush room expects exactly {1}, the second {2}. A room never sampled yields an
        // empty set here and fails.
        EXPECT_EQ(musicWhileStanding[room], std::set<int>{rushIndex}) << "room " << room;
        EXPECT_EQ(musicOnceEmpty[room], 0) << "the stage music back in room " << room;
        EXPECT_TRUE(doorOpen[room]) << "room " << room;
    }
    EXPECT_TRUE(rooms.count(morva::action::ActionSceneStage6::GOAL_ROOM));
    // The two labels must be neighbours: a scene between them would fail the search.
    const std::vector<int> clear{morva::LABEL_STAGE6, morva::LABEL_ARFILD_BEFORE};
    EXPECT_NE(std::search(labels.begin(), labels.end(), clear.begin(), clear.end()), labels.end());
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
