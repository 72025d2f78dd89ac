/*
 * Plays one stage from start to finish through the game's normal run and checks the route taken.
 * The fixture sets the starting label and puts a save in place. During play, a callback gets each
 * frame, notes the room and the boss's first position, and hands the frame to the test player,
 * which answers with the keys to hold. The checks run once play has returned and read only what
 * was gathered on the way.
 */
#include "action/obj/Boss.h"
#include "action/obj/ObjectIds.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/enemy/Enemy.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/StageData.h"
#include "game/GameRegistries.h"
#include "shell/data/PlayerData.h"
#include "shell/data/SaveFiles.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/Chain.h"
#include "tests/e2e/common/GamePlayer.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/Recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::test::Hold;
using morva::test::Moment;
using MapGoal = morva::test::FrontEndPlayer::MapGoal;
namespace fs = std::filesystem;
namespace obj = morva::action::obj;

namespace {

constexpr int kFrameLimit = 40000;
constexpr int kBossRoom = 17;
constexpr int kPlacedNear = 24;
// As many deaths as the chain allows a stage.
constexpr int kDeathsPerStage = 5;

// Looks the id up in a registry set built just for this question, so it can be asked before the
// game runs.
bool bossRegistered(int32_t id)
{
    const morva::game::GameRegistries registries;
    return registries.world().bosses.count(id) != 0;
}

// The last chapter on the generated set, taken up with the progress of the
// true run's last save and played by the chain's test player through the
// keys alone: every room of it, leftwards and down through room 9, to room
// 17, where the boss stands and the walk in clears the stage into the story
// before the fight.
class Stage7Road : public morva::test::GameRun {
protected:
    Stage7Road()
    {
        firstLabel = morva::LABEL_STAGE7;
        // Only stored here, so the save copied below must be in place by the time it is called.
        // The copy throws if the earlier stage's save does not exist.
        prepareProgress = [](morva::action::data::PlayerData& progress) {
            progress.load(morva::action::data::saveFilePath(0));
        };
        fs::copy_file(morva::test::chainPath("true/6_stage6") + ".sav", root() / "data" / "morva1.sav",
                      fs::copy_options::overwrite_existing);
    }
};

TEST_F(Stage7Road, EveryRoomIsPlayedToTheBossRoomWhoseWalkClearsTheStage)
{
    if (!bossRegistered(obj::BOSS_KURO_KAREN)) {
        GTEST_SKIP() << "KuroKaren (boss 11) is not in the program's boss registry yet: the stage shows its "
                        "unknown-boss box";
    }
    morva::test::GamePlayer player;
    player.plans = morva::test::stagePlans();
    player.front.readStory = true;
    player.front.mapGoals = {MapGoal::Stay};
    std::vector<int> rooms;
    // Stays -1 if the boss is never seen; that is 129 away from 128, so the position check fails.
    int bossX = -1;
    int bossY = -1;
    play(
        [&](const Moment& moment) -> Hold {
            // Tested before the player is asked, so the run ends on the story's first frame and no
            // key reaches it.
            if (moment.label == morva::LABEL_KUROKAREN_BEFORE) {
                return Hold{.keys = {}, .pad = {}, .quit = true};
            }
            // The cast gives null for any other kind of scene, which leaves the world null and
            // skips the notes for that frame.
            const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
            const obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            if (moment.label == morva::LABEL_STAGE7 && world != nullptr && world->getPlayerChara() != nullptr &&
                stage->getStageData() != nullptr) {
                const int room = morva::action::stages::currentRoom(*stage);
                // Notes changes only, so frames in rooms 8, 8, 9, 9, 8 become 8, 9, 8. Returns to
                // a room are kept because order matters below.
                if (rooms.empty() || rooms.back() != room) {
                    rooms.push_back(room);
                }
                // A negative bossX means not yet noted, so later movement does not overwrite the
                // first position. The boss counts only once it is also in the active list.
                if (room == kBossRoom && world->boss != nullptr && bossX < 0) {
                    const obj::Boss* boss = world->boss.get();
                    for (const auto& slot : world->activeEnemyList) {
                        if (slot.enemy == boss) {
                            bossX = boss->x;
                            bossY = boss->y;
                        }
                    }
                }
            }
            return player(moment);
        },
        kFrameLimit);
    player.finish();

    std::set<int> expected;
    for (int room = 1; room <= kBossRoom; ++room) {
        expected.insert(room);
    }
    // The set drops repeats and order, but fails on a skipped room as well as on one outside the
    // range.
    EXPECT_EQ(std::set<int>(rooms.begin(), rooms.end()), expected) << "rooms 1 to 17";
    const auto nine = std::find(rooms.begin(), rooms.end(), 9);
    // Searches only the part before the first 9; with no 8 there, the search returns its end,
    // which is nine itself.
    EXPECT_TRUE(std::find(rooms.begin(), nine, 8) != nine) << "room 9 is reached by the drop from room 8";
    EXPECT_EQ(rooms.empty() ? -1 : rooms.back(), kBossRoom) << "the stage ends in the boss room";
    // Placed at (128, 526) on entering; it may have moved a step before the
    // frame after the room change.
    EXPECT_NEAR(bossX, 128, kPlacedNear);
    // Accepts 502 to 550.
    EXPECT_NEAR(bossY, 526, kPlacedNear);
    for (const morva::test::StageVisit& visit : player.visits) {
        std::cout << "stage " << visit.label << ": " << visit.deaths << " deaths\n";
        EXPECT_LE(visit.deaths, kDeathsPerStage) << "stage " << visit.label;
    }
    EXPECT_EQ(trace.back(), morva::LABEL_KUROKAREN_BEFORE) << "the stage clears into the story before the fight";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
