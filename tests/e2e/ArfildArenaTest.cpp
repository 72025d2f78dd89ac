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
using morva::test::standingBoss;
namespace obj = morva::action::obj;

namespace {

constexpr int kFrameLimit = 12000;
// What a fight is shortened to: the boss's last hits, as in play.
constexpr int32_t kLowHp = 1;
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
    bool stood = false;
    bool swept = false;
    bool lowered = false;
    bool beaten = false;
    int bossFrames = 0;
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
            if (world->boss != nullptr && stood && world->boss->hp <= 0) {
                beaten = true;
            }
            obj::Boss* boss = standingBoss(*stage);
            if (boss == nullptr || stage->stateFlags != ActionScene::ACTION_PLAY) {
                return runner(*stage);
            }
            stood = stood || typeid(*boss) == typeid(obj::Arfild);
            const auto* arfild = dynamic_cast<const obj::Arfild*>(boss);
            swept = swept || (arfild != nullptr && arfild->bossState == obj::Arfild::STATE_TELEPORT);
            if (++bossFrames >= kFightFrames && boss->hp > kLowHp) {
                boss->hp = kLowHp;
                lowered = true;
            }
            return fight(*stage, *boss);
        },
        kFrameLimit);

    EXPECT_TRUE(stood) << "Arfild stood in the fight";
    EXPECT_TRUE(swept) << "and struck from his points";
    EXPECT_TRUE(lowered);
    EXPECT_TRUE(beaten);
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
    bool stood = false;
    bool cast = false;
    bool lowered = false;
    bool beaten = false;
    bool stage7 = false;
    int bossFrames = 0;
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
            if (world->boss != nullptr && stood && world->boss->hp <= 0) {
                beaten = true;
            }
            obj::Boss* boss = standingBoss(*stage);
            if (boss == nullptr || stage->stateFlags != ActionScene::ACTION_PLAY) {
                return runner(*stage);
            }
            const auto* arfild = dynamic_cast<const obj::ArfildTrue*>(boss);
            stood = stood || arfild != nullptr;
            cast = cast || (arfild != nullptr && arfild->castCount > 0);
            if (++bossFrames >= kFightFrames && boss->hp > kLowHp) {
                boss->hp = kLowHp;
                lowered = true;
            }
            return fight(*stage, *boss);
        },
        kFrameLimit);

    EXPECT_TRUE(stood) << "ArfildTrue stood in the fight";
    EXPECT_TRUE(cast) << "and cast his spells";
    EXPECT_TRUE(lowered);
    EXPECT_TRUE(beaten);
    EXPECT_NE(std::find(trace.begin(), trace.end(), c.label), trace.end());
    EXPECT_EQ(stage7, c.thirdFragment) << "the true route opens stage 7";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Fragments, ArfildTrueArena,
                         ::testing::Values(LastFightCase{"TwoFragments", false, morva::LABEL_NORMAL_ENDING_STORY},
                                           LastFightCase{"ThreeFragments", true, morva::LABEL_TRUE_ROUTE_START}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
