#include "action/cmp/hud/IHudGauge.h"
#include "action/obj/Boss.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/enemy/Enemy.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/ActionSceneStage6.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "enemies/bosses/Blood.h"
#include "enemies/common/ShadowEnemy.h"
#include "shell/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/StoryPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

using morva::action::ActionScene;
using morva::test::Hold;
using morva::test::Moment;
namespace obj = morva::action::obj;
namespace stages = morva::action::stages;

namespace {

constexpr int kFrameLimit = 30000;

// Chapters 4 to 6 on the generated set, each taken up with the progress of a
// player who has reached it and played by the story player (a way-finding
// runner, foes shortened as the boss tests do), drawing no frame.
class LateStages : public morva::test::GameRun {
protected:
    void reached(int stage)
    {
        firstLabel = stage;
        prepareProgress = [stage](morva::action::data::PlayerData& progress) {
            progress.Stage1 = progress.StageEx1 = progress.Stage2 = progress.Stage3 = progress.Stage4 = true;
            progress.Stage5 = stage >= morva::LABEL_STAGE5;
            progress.Stage6 = stage >= morva::LABEL_STAGE6;
        };
    }

    // Plays until the story reaches `until`.
    void playTo(int until, const std::function<void(ActionScene&, obj::ObjectManager&)>& watch)
    {
        play(
            [&](const Moment& moment) {
                if (moment.label == until) {
                    return Hold{.keys = {}, .pad = {}, .quit = true};
                }
                auto* stage = dynamic_cast<ActionScene*>(moment.scene);
                if (stage != nullptr && stage->getObjectManager() != nullptr &&
                    stage->getObjectManager()->getPlayerChara() != nullptr) {
                    watch(*stage, *stage->getObjectManager());
                }
                return player(moment);
            },
            kFrameLimit);
    }

    bool passed(std::vector<int> labels) const
    {
        return std::search(trace.begin(), trace.end(), labels.begin(), labels.end()) != trace.end();
    }

    morva::test::StoryPlayer player;
};

// The dark tower played to its top, where the stage clears to the story
// before Berferm.
TEST_F(LateStages, ChapterFiveIsPlayedToItsClear)
{
    constexpr int kGoalRoom = 23;
    reached(morva::LABEL_STAGE5);
    playTo(morva::LABEL_BERFERM_BEFORE, [](ActionScene&, obj::ObjectManager&) {});

    EXPECT_TRUE(player.rooms[morva::LABEL_STAGE5].count(kGoalRoom)) << "the runner reached the last room";
    EXPECT_TRUE(passed({morva::LABEL_STAGE5, morva::LABEL_BERFERM_BEFORE}));
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

// The rush: in each of the five rush rooms the stage spawns its shadows,
// its rush music plays while one stands, they are fought and beaten, the
// door opens and the stage music comes back; the runner goes on through the
// door, reaches room 15 and the stage clears to the story before Arfild.
TEST_F(LateStages, ChapterSixsFiveRushRoomsAreFoughtThroughToItsClear)
{
    reached(morva::LABEL_STAGE6);
    std::map<int, std::set<std::string>> shadows;
    std::map<int, std::set<int>> musicWhileStanding;
    std::map<int, int> musicOnceEmpty;
    std::map<int, bool> doorOpen;
    playTo(morva::LABEL_ARFILD_BEFORE, [&](ActionScene& stage, obj::ObjectManager& world) {
        const auto* six = dynamic_cast<const morva::action::ActionSceneStage6*>(&stage);
        const auto& rush = morva::action::ActionSceneStage6::RUSH_ROOMS;
        const int room = stages::currentRoom(stage);
        if (six == nullptr || std::find(rush.begin(), rush.end(), room) == rush.end() ||
            stage.getStageData()->getShifter() != nullptr || stage.stateFlags != ActionScene::ACTION_PLAY) {
            return;
        }
        bool standing = false;
        for (const auto& slot : world.activeEnemyList) {
            if (dynamic_cast<const obj::ShadowEnemy*>(slot.enemy) != nullptr) {
                std::string name = typeid(*slot.enemy).name();
                shadows[room].insert(name.substr(name.find("Shadow")));
                standing = standing || slot.enemy->hp > 0;
            }
        }
        if (standing) {
            musicWhileStanding[room].insert(six->rushMusic);
        } else {
            musicOnceEmpty[room] = six->rushMusic;
        }
        const int door = room == 11 ? 13 : 12;
        doorOpen[room] = doorOpen[room] || stage.getStageData()->currentMap()->cell(door, 8) == 0;
    });

    const std::map<int, std::set<std::string>> expected{
        {3, {"ShadowRenisE"}},  {5, {"ShadowMelfyE", "ShadowMilfyE"}}, {7, {"ShadowIreneE"}},
        {9, {"ShadowBloodE"}},  {11, {"ShadowBerfermE"}},
    };
    EXPECT_EQ(shadows, expected) << "the shadows spawned in each rush room";
    int rushIndex = 0;
    for (int room : morva::action::ActionSceneStage6::RUSH_ROOMS) {
        ++rushIndex;
        EXPECT_EQ(musicWhileStanding[room], std::set<int>{rushIndex}) << "room " << room;
        EXPECT_EQ(musicOnceEmpty[room], 0) << "the stage music back in room " << room;
        EXPECT_TRUE(doorOpen[room]) << "room " << room;
    }
    EXPECT_EQ(player.firstBeaten(), (std::vector<std::string>{"ShadowRenis", "ShadowMelfy", "ShadowMilfy",
                                                             "ShadowIrene", "ShadowBlood", "ShadowBerferm"}));
    EXPECT_TRUE(player.rooms[morva::LABEL_STAGE6].count(morva::action::ActionSceneStage6::GOAL_ROOM));
    EXPECT_TRUE(passed({morva::LABEL_STAGE6, morva::LABEL_ARFILD_BEFORE}));
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
