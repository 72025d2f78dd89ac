#include "action/obj/Boss.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/StageData.h"
#include "enemies/bosses/ShadowIrene.h"
#include "enemies/bosses/ShadowRenis.h"
#include "shell/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/StageRunner.h"
#include "tests/e2e/common/StageShortcuts.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

using morva::action::ActionScene;
using morva::test::Hold;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

struct ShadowRoom {
    const char* name;
    int room;
    const std::type_info* shadow;
};

class ShadowRooms : public morva::test::GameRun, public ::testing::WithParamInterface<ShadowRoom> {};

// Chapter 6 with the chapters before it cleared, taken up again at the
// ledge below the way on of the room before: the runner goes on into the
// room, where the stage spawns its shadow, drawn with the pictures its class
// preloaded.
TEST_P(ShadowRooms, TheStageSpawnsTheRoomsShadowWithItsPictures)
{
    firstLabel = morva::LABEL_STAGE6;
    prepareProgress = [](morva::action::data::PlayerData& progress) {
        progress.Stage1 = progress.Stage2 = progress.Stage3 = progress.Stage4 = progress.Stage5 = true;
    };
    const int shadowRoom = GetParam().room;
    morva::test::StageRunner runner(false, false);
    bool movedOn = false;
    bool checked = false;
    obj::enemy::Enemy* shadow = nullptr;
    bool pictures = false;

    play(
        [&](const Moment& moment) -> Hold {
            Hold end;
            end.quit = true;
            auto* stage = dynamic_cast<ActionScene*>(moment.scene);
            if (moment.label != morva::LABEL_STAGE6 || checked) {
                return end;
            }
            obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            if (world == nullptr || world->getPlayerChara() == nullptr ||
                stage->stateFlags != ActionScene::ACTION_PLAY) {
                return Hold{};
            }
            morva::action::stage::StageData& data = *stage->getStageData();
            if (!movedOn) {
                morva::test::restartBefore(*stage, shadowRoom);
                movedOn = true;
                return Hold{};
            }
            if (!morva::action::stages::isInRoom(*stage, shadowRoom) || data.getShifter() != nullptr) {
                return runner(*stage);
            }
            for (const auto* list : {&world->enemyList, &world->activeEnemyList}) {
                for (const auto& slot : *list) {
                    if (slot.enemy != nullptr && typeid(*slot.enemy) == *GetParam().shadow) {
                        shadow = slot.enemy;
                    }
                }
            }
            checked = true;
            if (shadow != nullptr) {
                EXPECT_NEAR(shadow->x, 736, 100) << "near where it was spawned";
                pictures = shadow->standAnimation != nullptr && shadow->standAnimation->getPicture() != nullptr &&
                           shadow->attackAnimation != nullptr && shadow->magicCircle != nullptr;
            }
            return end;
        },
        6000);

    EXPECT_TRUE(checked) << "the runner reached room " << shadowRoom;
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(pictures) << "the preloaded pictures";
}

INSTANTIATE_TEST_SUITE_P(Rooms, ShadowRooms,
                         ::testing::Values(ShadowRoom{"renis", 3, &typeid(obj::ShadowRenis)},
                                           ShadowRoom{"irene", 7, &typeid(obj::ShadowIrene)}),
                         morva::test::RowName());

}  // namespace
