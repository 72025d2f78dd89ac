#include "action/cmp/hud/IHudGauge.h"
#include "action/obj/Boss.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/StageData.h"
#include "enemies/bosses/Irene.h"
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

constexpr int kFrameLimit = 9000;
// Once the boss has stood this long, the fight is shortened: its HP goes
// down to a few points, and the heroine's next hits end it.
constexpr int kFightFrames = 240;
constexpr int kHpLeft = 5;
constexpr int kBossRoom = 13;

struct BossStage {
    const char* name;
    int label;
    int after;
    const std::type_info* boss;
    // Stage 3's sorceress is sent to the lowest middle point each time she
    // shows herself, where the footholds under it lead.
    bool scriptPoint;
};

class BossFight : public morva::test::GameRun, public ::testing::WithParamInterface<BossStage> {
protected:
    BossFight()
    {
        firstLabel = GetParam().label;
        // The progress of a player who has reached the stage: it and the
        // ones before it open, the next still shut.
        prepareProgress = [label = GetParam().label](morva::action::data::PlayerData& progress) {
            progress.Stage1 = true;
            if (label == morva::LABEL_STAGE3) {
                progress.Stage2 = progress.Stage3 = true;
            }
            progress.RuziSkillN = progress.RuziSkillJN = true;
        };
    }
};

// The 32-bit draw that randomInt(0, 11) turns into the index.
uint32_t pointDraw(int index) { return static_cast<uint32_t>(std::ceil(index / 11.0 * 4294967295.0)); }

// The stage taken up again before its boss room, with the progress of a
// player who has reached it: the runner goes in, the talk shuts the room,
// the boss stands with its gauge and fights, is beaten (its HP lowered after
// a while) and the story goes on.
TEST_P(BossFight, TheRunnerMeetsTheBossInItsRoomBeatsItAndTheStoryGoesOn)
{
    morva::test::StageRunner runner(false, true, true);
    bool movedOn = false;
    bool talked = false;
    bool shut = false;
    bool stood = false;
    bool gauge = false;
    bool lowered = false;
    bool beaten = false;
    int bossFrames = 0;

    play(
        [&](const Moment& moment) -> Hold {
            if (moment.label == GetParam().after) {
                return Hold{.keys = {}, .pad = {}, .quit = true};
            }
            auto* stage = dynamic_cast<ActionScene*>(moment.scene);
            obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            if (moment.label != GetParam().label || world == nullptr || world->getPlayerChara() == nullptr) {
                return Hold{};
            }
            if (!movedOn) {
                if (stage->stateFlags != ActionScene::ACTION_PLAY) {
                    return Hold{};
                }
                morva::test::restartBefore(*stage, kBossRoom);
                movedOn = true;
                return Hold{};
            }
            const bool inBossRoom = morva::action::stages::currentRoom(*stage) == kBossRoom;
            morva::test::shortenFightsNear(*world, *world->getPlayerChara());
            talked = talked || (inBossRoom && (stage->stateFlags & ActionScene::ACTION_TALK) != 0);
            if (obj::Boss* boss = world->boss.get()) {
                const bool listed = std::any_of(world->activeEnemyList.begin(), world->activeEnemyList.end(),
                                                [boss](const auto& slot) { return slot.enemy == boss; });
                // The fight starts once the talk is over.
                const bool talking = (stage->stateFlags & ActionScene::ACTION_TALK) != 0;
                if (talked && !talking && listed && boss->hp > 0) {
                    stood = stood || typeid(*boss) == *GetParam().boss;
                    shut = shut || !morva::action::stages::hasNoBoss(*stage);
                    const auto* bar = stage->getBossGauge();
                    gauge = gauge || (bar != nullptr && bar->getMaximum() == boss->maxHp);
                    if (++bossFrames == kFightFrames && boss->hp > kHpLeft) {
                        boss->hp = kHpLeft;
                        lowered = true;
                    }
                }
                beaten = beaten || (stood && boss->hp <= 0);
                if (GetParam().scriptPoint) {
                    // Every draw of the fight takes the same point.
                    run().random().clear();
                    run().random().push(pointDraw(9));
                }
            }
            return runner(*stage);
        },
        kFrameLimit);

    EXPECT_TRUE(talked) << "the talk in the boss room";
    EXPECT_TRUE(stood) << "the boss stood in the fight";
    EXPECT_TRUE(shut) << "the stage counted a boss";
    EXPECT_TRUE(gauge) << "the boss gauge over its HP";
    EXPECT_TRUE(lowered);
    EXPECT_TRUE(beaten);
    EXPECT_NE(std::find(trace.begin(), trace.end(), GetParam().after), trace.end());
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Stages, BossFight,
    ::testing::Values(BossStage{"irene", morva::LABEL_STAGE3, morva::LABEL_IRENE_AFTER, &typeid(obj::Irene), true}),
    morva::test::RowName());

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
