#include "action/obj/Boss.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "enemies/bosses/Berferm.h"
#include "shell/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/ArenaFight.h"
#include "tests/e2e/common/StageRunner.h"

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
// The boss fights this long before its HP is lowered.
constexpr int kFightFrames = 200;

// Berferm's arena on the generated set, in the program's world: he lands
// behind or away from the heroine and she goes after him wherever he comes
// down, so the fight is played by a player of its own rather than by the
// runner, who keeps to the right.
class BerfermArena : public morva::test::ArenaFight {
protected:
    BerfermArena()
    {
        firstLabel = morva::LABEL_STAGE5_BOSS;
        prepareProgress = [](morva::action::data::PlayerData& progress) {
            progress.Stage1 = true;
            progress.RuziSkillN = progress.RuziSkillJN = true;
        };
    }
};

TEST_F(BerfermArena, BerfermFightsIsBeatenAndTheStoryGoesOn)
{
    morva::test::StageRunner runner(false, true, true);
    morva::test::ArenaWatch watch;
    bool rose = false;
    play(
        [&](const Moment& moment) -> Hold {
            if (moment.label == morva::LABEL_BERFERM_AFTER) {
                return Hold{.keys = {}, .pad = {}, .quit = true};
            }
            auto* stage = dynamic_cast<ActionScene*>(moment.scene);
            obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            if (world == nullptr || world->getPlayerChara() == nullptr) {
                return Hold{};
            }
            return arenaFrame(*stage, runner, watch, kFightFrames, [&rose](const obj::Boss& boss) {
                rose = rose || boss.noHit;
                return typeid(boss) == typeid(obj::Berferm);
            });
        },
        kFrameLimit);

    EXPECT_TRUE(watch.stood) << "Berferm stood in the fight";
    EXPECT_TRUE(rose) << "and hovered out of reach";
    EXPECT_TRUE(watch.lowered);
    EXPECT_TRUE(watch.beaten);
    EXPECT_NE(std::find(trace.begin(), trace.end(), morva::LABEL_BERFERM_AFTER), trace.end());
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

}  // namespace
