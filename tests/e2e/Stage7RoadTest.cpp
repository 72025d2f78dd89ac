#include "action/obj/Boss.h"
#include "action/obj/CharaObject.h"
#include "action/obj/ObjectIds.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/enemy/Enemy.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/StageData.h"
#include "game/GameRegistries.h"
#include "shell/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/Controls.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/StageRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::test::Hold;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

constexpr int kFrameLimit = 14000;
constexpr int kBossRoom = 17;
// The room the drop from room 8 leads into, where the stage takes the
// heroine up again after a fall.
constexpr int kLowerHalf = 9;
constexpr int kNearFoe = 200;
constexpr int kPlacedNear = 24;

Hold quitting()
{
    Hold hold;
    hold.quit = true;
    return hold;
}

bool bossRegistered(int32_t id)
{
    const morva::game::GameRegistries registries;
    return registries.world().bosses.count(id) != 0;
}

// The last chapter on the generated set, played leftwards room by room, in
// two halves: from its start on the right of room 1 down to room 9, and from
// where the stage takes the heroine up again in room 9 on to room 17, where
// the boss stands and the walk in clears the stage into the story before the
// fight.
class Stage7Road : public morva::test::GameRun {
protected:
    Stage7Road()
    {
        firstLabel = morva::LABEL_STAGE7;
        // The true route's progress: every chapter and fragment, stage 7 open.
        prepareProgress = [](morva::action::data::PlayerData& p) {
            p.TraningStage = p.StageEx1 = p.StageEx2 = p.StageEx3 = p.StageEx4 = true;
            p.Stage1 = p.Stage2 = p.Stage3 = p.Stage4 = p.Stage5 = p.Stage6 = p.Stage7 = true;
            p.Kakera1 = p.Kakera2 = p.Kakera3 = true;
            p.RuziSkillN = p.RuziSkillJN = true;
            p.NowStage = 7;
        };
    }

    // Plays from `startRoom` (taken up again at the stage's restart point
    // there) until the story after the stage or room `lastRoom`.
    void playLeftwards(int startRoom, int startX, int startY, int lastRoom)
    {
        morva::test::StageRunner runner = morva::test::StageRunner::leftward();
        bool movedOn = startRoom == 1;
        play(
            [&](const Moment& moment) -> Hold {
                if (moment.label == morva::LABEL_KUROKAREN_BEFORE) {
                    return quitting();
                }
                auto* stage = dynamic_cast<ActionScene*>(moment.scene);
                obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
                if (world == nullptr || world->getPlayerChara() == nullptr || stage->getStageData() == nullptr) {
                    return Hold{};
                }
                const bool talking = (stage->stateFlags & ActionScene::ACTION_TALK) != 0;
                if (stage->stateFlags != ActionScene::ACTION_PLAY && !talking) {
                    return Hold{};
                }
                if (!movedOn) {
                    morva::action::stage::StageData& data = *stage->getStageData();
                    data.restartMapId = startRoom;
                    data.restartX = startX;
                    data.restartY = startY;
                    stage->restart();
                    movedOn = true;
                    return Hold{};
                }
                const int room = morva::action::stages::currentRoom(*stage);
                rooms.insert(room);
                const obj::CharaObject& me = *world->getPlayerChara();
                if (room == kBossRoom && world->boss != nullptr && bossX < 0) {
                    const obj::Boss* boss = world->boss.get();
                    for (const auto& slot : world->activeEnemyList) {
                        if (slot.enemy == boss) {
                            bossX = boss->x;
                            bossY = boss->y;
                        }
                    }
                }
                if (room == lastRoom && lastRoom != kBossRoom) {
                    return quitting();
                }
                // The foes on the way go down to one hit point as the
                // heroine comes near: her first slash still kills them.
                for (const auto& slot : world->activeEnemyList) {
                    if (slot.enemy != world->boss.get() && slot.enemy->hp > 1 &&
                        std::abs(slot.enemy->x - me.x) < kNearFoe) {
                        slot.enemy->hp = 1;
                    }
                }
                return runner(*stage);
            },
            kFrameLimit);
    }

    std::set<int> rooms;
    int bossX = -1;
    int bossY = -1;
};

TEST_F(Stage7Road, FromTheStartLeftwardsDownIntoRoom9)
{
    if (!bossRegistered(obj::BOSS_KURO_KAREN)) {
        GTEST_SKIP() << "KuroKaren (boss 11) is not in the program's boss registry yet: the stage shows its "
                        "unknown-boss box";
    }
    playLeftwards(1, 0, 0, kLowerHalf);
    std::set<int> expected;
    for (int room = 1; room <= kLowerHalf; ++room) {
        expected.insert(room);
    }
    EXPECT_EQ(rooms, expected) << "rooms 1 to 9, room by room";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

TEST_F(Stage7Road, FromRoom9LeftwardsToTheBossRoomWhoseWalkClearsTheStage)
{
    if (!bossRegistered(obj::BOSS_KURO_KAREN)) {
        GTEST_SKIP() << "KuroKaren (boss 11) is not in the program's boss registry yet: the stage shows its "
                        "unknown-boss box";
    }
    // The stage's own restart point in room 9, as after a fall there.
    playLeftwards(kLowerHalf, 1408, 718, kBossRoom);
    std::set<int> expected;
    for (int room = kLowerHalf; room <= kBossRoom; ++room) {
        expected.insert(room);
    }
    EXPECT_EQ(rooms, expected) << "rooms 9 to 17, room by room";
    // Placed at (128, 526) on entering; it may have moved a step before the
    // frame after the room change.
    EXPECT_NEAR(bossX, 128, kPlacedNear);
    EXPECT_NEAR(bossY, 526, kPlacedNear);
    EXPECT_EQ(trace.back(), morva::LABEL_KUROKAREN_BEFORE) << "the stage clears into the story before the fight";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
