#include "action/obj/Boss.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "enemies/bosses/MorvaNoShoujo.h"
#include "shell/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/ArenaFight.h"
#include "tests/e2e/common/StageRunner.h"
#include "tests/e2e/common/StageShortcuts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

using morva::action::ActionScene;
using morva::test::Hold;
using morva::test::Moment;
namespace obj = morva::action::obj;

namespace {

constexpr int kFrameLimit = 12000;
constexpr int kBossRoom = 14;
// She fights this long before her HP is lowered.
constexpr int kFightFrames = 300;

// The last extra stage taken up again before its boss room: the runner goes
// in, the talk shuts the room, and the heroine goes after the girl wherever
// she lands (she is out of reach at the top of the room), beats her, and the
// story goes on to the third memory.
class MorvaArena : public morva::test::ArenaFight {
protected:
    MorvaArena()
    {
        firstLabel = morva::LABEL_STAGE_EX4;
        prepareProgress = [](morva::action::data::PlayerData& progress) {
            progress.Stage1 = true;
            progress.RuziSkillN = progress.RuziSkillJN = true;
        };
    }
};

TEST_F(MorvaArena, TheGirlFightsInTheBossRoomIsBeatenAndTheStoryGoesOn)
{
    morva::test::StageRunner runner(false, true, true);
    morva::test::ArenaWatch watch;
    bool movedOn = false;
    bool talked = false;
    bool dived = false;
    play(
        [&](const Moment& moment) -> Hold {
            if (moment.label == morva::LABEL_MEMORY3) {
                return Hold{.keys = {}, .pad = {}, .quit = true};
            }
            auto* stage = dynamic_cast<ActionScene*>(moment.scene);
            obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            if (moment.label != morva::LABEL_STAGE_EX4 || world == nullptr || world->getPlayerChara() == nullptr) {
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
            morva::test::shortenFightsNear(*world, *world->getPlayerChara());
            const bool inBossRoom = morva::action::stages::currentRoom(*stage) == kBossRoom;
            talked = talked || (inBossRoom && (stage->stateFlags & ActionScene::ACTION_TALK) != 0);
            // The fight starts once the talk is over.
            const bool talking = (stage->stateFlags & ActionScene::ACTION_TALK) != 0;
            return arenaFrame(
                *stage, runner, watch, kFightFrames,
                [&dived](const obj::Boss& boss) {
                    const auto* girl = dynamic_cast<const obj::MorvaNoShoujo*>(&boss);
                    dived = dived || (girl != nullptr && girl->bossState == obj::MorvaNoShoujo::STATE_DIVE);
                    return typeid(boss) == typeid(obj::MorvaNoShoujo);
                },
                talked && !talking);
        },
        kFrameLimit);

    EXPECT_TRUE(talked) << "the talk in the boss room";
    EXPECT_TRUE(watch.stood) << "the girl stood in the fight";
    EXPECT_TRUE(dived) << "and came down from the top";
    EXPECT_TRUE(watch.lowered);
    EXPECT_TRUE(watch.beaten);
    EXPECT_NE(std::find(trace.begin(), trace.end(), morva::LABEL_MEMORY3), trace.end());
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
