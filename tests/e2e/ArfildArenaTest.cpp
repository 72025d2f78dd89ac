#include "action/obj/Boss.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "enemies/bosses/Arfild.h"
#include "enemies/bosses/ArfildTrue.h"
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

// Arfild's arena on the generated set, in the program's world: he shows
// himself all across the room and lands at either side, so the heroine goes
// after him wherever he is, played by a player of its own rather than by the
// runner, who keeps to the right.
class ArfildArena : public morva::test::ArenaFight {
protected:
    ArfildArena()
    {
        firstLabel = morva::LABEL_STAGE6_BOSS;
        prepareProgress = [](morva::action::data::PlayerData& progress) {
            progress.Stage1 = true;
            progress.RuziSkillN = progress.RuziSkillJN = true;
        };
    }
};

TEST_F(ArfildArena, ArfildFightsIsBeatenAndTheStoryGoesOn)
{
    morva::test::StageRunner runner(false, true, true);
    morva::test::ArenaWatch watch;
    bool swept = false;
    play(
        [&](const Moment& moment) -> Hold {
            if (moment.label == morva::LABEL_ARFILD_TRUE_BEFORE) {
                return Hold{.keys = {}, .pad = {}, .quit = true};
            }
            auto* stage = dynamic_cast<ActionScene*>(moment.scene);
            obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            if (world == nullptr || world->getPlayerChara() == nullptr) {
                return Hold{};
            }
            return arenaFrame(*stage, runner, watch, kFightFrames, [&swept](const obj::Boss& boss) {
                const auto* arfild = dynamic_cast<const obj::Arfild*>(&boss);
                swept = swept || (arfild != nullptr && arfild->bossState == obj::Arfild::STATE_TELEPORT);
                return typeid(boss) == typeid(obj::Arfild);
            });
        },
        kFrameLimit);

    EXPECT_TRUE(watch.stood) << "Arfild stood in the fight";
    EXPECT_TRUE(swept) << "and struck from his points";
    EXPECT_TRUE(watch.lowered);
    EXPECT_TRUE(watch.beaten);
    EXPECT_NE(std::find(trace.begin(), trace.end(), morva::LABEL_ARFILD_TRUE_BEFORE), trace.end());
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

// The last room of stage 6: his true form, fought the same way, and the
// story goes on by the memory fragments owned: the normal ending's story
// with two, the true route with all three.
struct LastFightCase {
    const char* name;
    bool thirdFragment;
    int label;
};

class ArfildTrueArena : public ArfildArena, public ::testing::WithParamInterface<LastFightCase> {
protected:
    ArfildTrueArena()
    {
        firstLabel = morva::LABEL_STAGE6_LAST_BOSS;
        prepareProgress = [third = GetParam().thirdFragment](morva::action::data::PlayerData& progress) {
            progress.Stage1 = true;
            progress.RuziSkillN = progress.RuziSkillJN = true;
            progress.Kakera1 = progress.Kakera2 = true;
            progress.Kakera3 = third;
        };
    }
};

TEST_P(ArfildTrueArena, ArfildTrueFightsIsBeatenAndTheFragmentsChooseTheStory)
{
    const LastFightCase& c = GetParam();
    morva::test::StageRunner runner(false, true, true);
    morva::test::ArenaWatch watch;
    bool cast = false;
    bool stage7 = false;
    play(
        [&](const Moment& moment) -> Hold {
            if (moment.label == morva::LABEL_NORMAL_ENDING_STORY || moment.label == morva::LABEL_TRUE_ROUTE_START) {
                stage7 = progress != nullptr && progress->Stage7;
                return Hold{.keys = {}, .pad = {}, .quit = true};
            }
            auto* stage = dynamic_cast<ActionScene*>(moment.scene);
            obj::ObjectManager* world = stage != nullptr ? stage->getObjectManager() : nullptr;
            if (world == nullptr || world->getPlayerChara() == nullptr) {
                return Hold{};
            }
            return arenaFrame(*stage, runner, watch, kFightFrames, [&cast](const obj::Boss& boss) {
                const auto* arfild = dynamic_cast<const obj::ArfildTrue*>(&boss);
                cast = cast || (arfild != nullptr && arfild->castCount > 0);
                return arfild != nullptr;
            });
        },
        kFrameLimit);

    EXPECT_TRUE(watch.stood) << "ArfildTrue stood in the fight";
    EXPECT_TRUE(cast) << "and cast his spells";
    EXPECT_TRUE(watch.lowered);
    EXPECT_TRUE(watch.beaten);
    EXPECT_NE(std::find(trace.begin(), trace.end(), c.label), trace.end());
    EXPECT_EQ(stage7, c.thirdFragment) << "the true route opens stage 7";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Fragments, ArfildTrueArena,
                         ::testing::Values(LastFightCase{"TwoFragments", false, morva::LABEL_NORMAL_ENDING_STORY},
                                           LastFightCase{"ThreeFragments", true, morva::LABEL_TRUE_ROUTE_START}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
