#include "action/obj/CharaObject.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "enemies/attacks/Trap1.h"
#include "enemies/ordinary/DummyFlower.h"
#include "shell/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/StageRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

using morva::action::ActionScene;
using morva::test::Hold;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

constexpr int kFrameLimit = 8000;
constexpr int kNearFoe = 200;

// The foes the heroine fights go down to one hit point as she comes near,
// so her first slash still kills them as in play; the flower wakes farther
// off, and the turret takes no hit at all.
void shortenFightsNear(obj::ObjectManager& world, const obj::CharaObject& me)
{
    for (const auto& slot : world.activeEnemyList) {
        if (slot.enemy->hp > 1 && std::abs(slot.enemy->x - me.x) < kNearFoe) {
            slot.enemy->hp = 1;
        }
    }
}

// The herb garden from its first frame, its scroll already owned so that the
// clear asks only for the last room to be emptied: a runner who dashes
// right and fights (each fight shortened) wakes the flower of the second
// room, passes the turret of the fifth while it fires, and clears the garden.
class GardenTraps : public morva::test::GameRun {
protected:
    GardenTraps()
    {
        firstLabel = morva::LABEL_STAGE_S1;
        prepareProgress = [](morva::action::data::PlayerData& progress) { progress.RuziSkillJN = true; };
    }
};

TEST_F(GardenTraps, TheRunnerPassesAWakingFlowerAndAFiringTurretAndTheGardenClears)
{
    morva::test::StageRunner runner(false, true);
    std::set<int32_t> roomsWithAWokenFlower;
    std::set<int32_t> roomsWithAShot;
    bool cleared = false;
    play(
        [&](const Moment& moment) {
            Hold hold;
            if (moment.label != morva::LABEL_STAGE_S1) {
                // Left one way or another: the clear goes to the stage select.
                cleared = moment.label == morva::LABEL_STAGE_SELECT;
                hold.quit = true;
                return hold;
            }
            auto* stage = dynamic_cast<ActionScene*>(moment.scene);
            obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            if (world == nullptr) {
                return hold;
            }
            const int32_t room = morva::action::stages::currentRoom(*stage);
            for (const auto& slot : world->activeEnemyList) {
                const auto* flower = dynamic_cast<const obj::enemy::DummyFlower*>(slot.enemy);
                if (flower != nullptr && flower->noticed) {
                    roomsWithAWokenFlower.insert(room);
                }
            }
            for (const auto& attack : world->enemyAttackList) {
                if (dynamic_cast<const obj::attack::trap::Trap1*>(attack.get()) != nullptr) {
                    roomsWithAShot.insert(room);
                }
            }
            if (stage->stateFlags != ActionScene::ACTION_PLAY || world->getPlayerChara() == nullptr) {
                return hold;
            }
            shortenFightsNear(*world, *world->getPlayerChara());
            return runner(*stage);
        },
        kFrameLimit);
    EXPECT_EQ(roomsWithAWokenFlower.count(2), 1u);
    EXPECT_EQ(roomsWithAShot.count(5), 1u);
    EXPECT_TRUE(cleared) << "the garden was not cleared";
    EXPECT_TRUE(std::find(trace.begin(), trace.end(), morva::LABEL_STAGE_SELECT) != trace.end());
    EXPECT_TRUE(run().boxRecorder().records().empty());
}

}  // namespace
