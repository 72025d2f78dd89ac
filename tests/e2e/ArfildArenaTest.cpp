#include "action/obj/Boss.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "enemies/bosses/Arfild.h"
#include "enemies/bosses/ArfildTrue.h"
#include "shell/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/ArenaFight.h"
#include "tests/e2e/common/LinkReplay.h"
#include "tests/e2e/common/StageRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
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

// Arfild's arena and his true form's, as the chain's player fought them,
// watched over the replay of chapter 6's keys: Arfild stands in the fight,
// strikes from his points and is beaten by play; then his true form casts
// his spells and is beaten, and with no memory fragment owned the story
// goes on to the normal ending, stage 7 left shut.
class ArfildInPlay : public morva::test::LinkReplay {};

TEST_F(ArfildInPlay, BothFormsFightAreBeatenAndTheNormalEndingFollows)
{
    bool arfildStood = false;
    bool swept = false;
    bool arfildBeaten = false;
    bool trueStood = false;
    bool cast = false;
    bool trueBeaten = false;
    std::vector<int> labels;
    bool stage7 = true;
    const std::optional<std::string> moved = replay("7_stage6", [&](const Moment& moment) {
        if (labels.empty() || labels.back() != moment.label) {
            labels.push_back(moment.label);
        }
        if (moment.label == morva::LABEL_NORMAL_ENDING_STORY && progress != nullptr) {
            stage7 = progress->Stage7;
        }
        const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
        if (stage == nullptr || stage->getObjectManager() == nullptr) {
            return;
        }
        const obj::Boss* boss = stage->getObjectManager()->boss.get();
        if (const auto* arfild = dynamic_cast<const obj::Arfild*>(boss);
            arfild != nullptr && moment.label == morva::LABEL_STAGE6_BOSS) {
            arfildStood = arfildStood || arfild->hp > 0;
            swept = swept || arfild->bossState == obj::Arfild::STATE_TELEPORT;
            arfildBeaten = arfildBeaten || (arfildStood && arfild->hp <= 0);
        }
        if (const auto* arfild = dynamic_cast<const obj::ArfildTrue*>(boss); arfild != nullptr) {
            trueStood = trueStood || arfild->hp > 0;
            cast = cast || arfild->castCount > 0;
            trueBeaten = trueBeaten || (trueStood && arfild->hp <= 0);
        }
    }, [&] { return labels.back() == morva::LABEL_NORMAL_ENDING_STORY; });

    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    EXPECT_TRUE(arfildStood) << "Arfild stood in the fight";
    EXPECT_TRUE(swept) << "and struck from his points";
    EXPECT_TRUE(arfildBeaten);
    EXPECT_TRUE(trueStood) << "ArfildTrue stood in the fight";
    EXPECT_TRUE(cast) << "and cast his spells";
    EXPECT_TRUE(trueBeaten);
    const std::vector<int> story{morva::LABEL_STAGE6_BOSS, morva::LABEL_ARFILD_TRUE_BEFORE,
                                 morva::LABEL_STAGE6_LAST_BOSS, morva::LABEL_NORMAL_ENDING_STORY};
    EXPECT_NE(std::search(labels.begin(), labels.end(), story.begin(), story.end()), labels.end());
    EXPECT_FALSE(stage7) << "the true route stays shut";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

// The last room of stage 6 taken up with memory fragments owned (the true
// run, which the chain does not play yet): his true form, fought by a
// player of the test's own with its HP lowered, and the story goes on by
// the fragments: the normal ending's story with two, the true route with
// all three.
struct LastFightCase {
    const char* name;
    bool thirdFragment;
    int label;
};

class ArfildTrueArena : public morva::test::ArenaFight, public ::testing::WithParamInterface<LastFightCase> {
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
