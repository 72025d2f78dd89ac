#include "action/cmp/hud/IHudGauge.h"
#include "action/obj/Boss.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "enemies/bosses/Irene.h"
#include "enemies/bosses/Renis.h"
#include "shell/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/StageRunner.h"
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
constexpr int kNearFoe = 200;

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

    std::vector<std::string> boxes()
    {
        std::vector<std::string> out;
        for (const auto& record : run().boxRecorder().records()) {
            out.push_back(kolt::KString(record.request.caption).toUtf8() + ": " +
                          kolt::KString(record.request.text).toUtf8());
        }
        return out;
    }
};

// The 32-bit draw that randomInt(0, 11) turns into the index.
uint32_t pointDraw(int index) { return static_cast<uint32_t>(std::ceil(index / 11.0 * 4294967295.0)); }

TEST_P(BossFight, TheRunnerMeetsTheBossInItsRoomBeatsItAndTheStoryGoesOn)
{
    morva::test::StageRunner runner(false, true, true);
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
                return Hold{.quit = true};
            }
            auto* stage = dynamic_cast<ActionScene*>(moment.scene);
            obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            if (moment.label != GetParam().label || world == nullptr || world->getPlayerChara() == nullptr) {
                return Hold{};
            }
            const bool inBossRoom = morva::action::stages::currentRoom(*stage) == kBossRoom;
            // The foes on the way go down to one hit point as the heroine
            // comes near: her first slash still kills them as in play.
            const obj::CharaObject& me = *world->getPlayerChara();
            for (const auto& slot : world->activeEnemyList) {
                if (slot.enemy != world->boss.get() && slot.enemy->hp > 1 &&
                    std::abs(slot.enemy->x - me.x) < kNearFoe) {
                    slot.enemy->hp = 1;
                }
            }
            talked = talked || (inBossRoom && (stage->stateFlags & ActionScene::ACTION_TALK) != 0);
            if (obj::Boss* boss = world->boss.get()) {
                const bool listed = std::any_of(world->activeEnemyList.begin(), world->activeEnemyList.end(),
                                                [boss](const auto& slot) { return slot.enemy == boss; });
                if (listed && boss->hp > 0) {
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
    ::testing::Values(BossStage{"renis", morva::LABEL_STAGE1, morva::LABEL_RENIS_AFTER, &typeid(obj::Renis), false},
                      BossStage{"irene", morva::LABEL_STAGE3, morva::LABEL_IRENE_AFTER, &typeid(obj::Irene), true}),
    morva::test::RowName());

}  // namespace
