/*
 * Checks the two boss fights that end stage 6 and the story scene that follows them. The first
 * test replays recorded keys and watches every moment; the second starts at the last boss from a
 * copied save and lets a test player choose the keys. Both look at the boss through the scene's
 * object manager and latch what they see into flags, which are checked once the run is over. Both
 * also read the Stage7 progress flag when the story label is reached and expect no message boxes.
 */
#include "action/obj/Boss.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "enemies/bosses/Arfild.h"
#include "enemies/bosses/ArfildTrue.h"
#include "records/data/PlayerData.h"
#include "shell/data/SaveFiles.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/Chain.h"
#include "tests/e2e/common/GamePlayer.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/LinkReplay.h"
#include "tests/e2e/common/Recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

using morva::action::ActionScene;
using morva::test::Hold;
using morva::test::Moment;
using MapGoal = morva::test::FrontEndPlayer::MapGoal;
namespace fs = std::filesystem;
namespace obj = morva::action::obj;

namespace {

constexpr int kFrameLimit = 12000;
// As many deaths as the chain allows a stage.
constexpr int kDeathsPerStage = 5;

// Arfild's arena and his true form's, as the chain's player fought them,
// watched over the replay of chapter 6's keys in both runs: Arfild stands in
// the fight, strikes from his points and is beaten by play; then his true
// form casts his spells and is beaten, and the fragments owned choose the
// story: with none the normal ending, stage 7 left shut; with all three the
// true route's start, which opens stage 7.
struct ChapterSixRun {
    // Together with link this selects the recording for chainLink; on its own it also names the
    // test case.
    const char* run;
    const char* link;
    // The label of the scene that must follow the last fight. Reaching it also ends the replay.
    int story;
    bool stage7;
};

// GoogleTest finds this overload by its name and prints a case as, for example, normal/7_stage6
// instead of as raw bytes.
void PrintTo(const ChapterSixRun& c, std::ostream* out)
{
    *out << c.run << '/' << c.link;
}

class ArfildInPlay : public morva::test::LinkReplay, public ::testing::WithParamInterface<ChapterSixRun> {};

TEST_P(ArfildInPlay, BothFormsFightAreBeatenAndTheFragmentsChooseTheStory)
{
    const ChapterSixRun& c = GetParam();
    // These flags go from false to true and never back, since a state may last for just a few of
    // the moments watched.
    bool arfildStood = false;
    bool swept = false;
    bool arfildBeaten = false;
    bool trueStood = false;
    bool cast = false;
    bool trueBeaten = false;
    std::vector<int> labels;
    // Empty until the story label is reached, so a run that never gets there differs from one that
    // finds stage 7 shut.
    std::optional<bool> stage7;
    const std::optional<std::string> moved =
        replay(morva::test::chainLink(c.run, c.link), [&](const Moment& moment) {
            // Repeats of the same label are folded into one entry, which lets the order check
            // below look for neighbouring labels.
            if (labels.empty() || labels.back() != moment.label) {
                labels.push_back(moment.label);
            }
            // Takes the value at the first moment of the story scene that has progress data; later
            // changes are ignored.
            if (moment.label == c.story && progress != nullptr && !stage7) {
                stage7 = progress->Stage7;
            }
            const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
            // Scenes other than the action scene, and an action scene without its object manager,
            // have no boss to look at. The label has been recorded by then.
            if (stage == nullptr || stage->getObjectManager() == nullptr) {
                return;
            }
            const obj::Boss* boss = stage->getObjectManager()->boss.get();
            if (const auto* arfild = dynamic_cast<const obj::Arfild*>(boss);
                arfild != nullptr && moment.label == morva::LABEL_STAGE6_BOSS) {
                arfildStood = arfildStood || arfild->hp > 0;
                swept = swept || arfild->bossState == obj::Arfild::STATE_TELEPORT;
                // Zero hit points count as a defeat only after the boss has been seen with some,
                // so a boss that starts at 0 and is filled up later is not taken for beaten.
                arfildBeaten = arfildBeaten || (arfildStood && arfild->hp <= 0);
            }
            if (const auto* arfild = dynamic_cast<const obj::ArfildTrue*>(boss); arfild != nullptr) {
                trueStood = trueStood || arfild->hp > 0;
                cast = cast || arfild->castCount > 0;
                trueBeaten = trueBeaten || (trueStood && arfild->hp <= 0);
            }
        }, [&] { return labels.back() == c.story; });

    // An empty result means that the replay kept to its recording; otherwise the text says where
    // it moved away.
    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    EXPECT_TRUE(arfildStood) << "Arfild stood in the fight";
    EXPECT_TRUE(swept) << "and struck from his points";
    EXPECT_TRUE(arfildBeaten);
    EXPECT_TRUE(trueStood) << "ArfildTrue stood in the fight";
    EXPECT_TRUE(cast) << "and cast his spells";
    EXPECT_TRUE(trueBeaten);
    const std::vector<int> story{morva::LABEL_STAGE6_BOSS, morva::LABEL_ARFILD_TRUE_BEFORE,
                                 morva::LABEL_STAGE6_LAST_BOSS, c.story};
    // The four labels must follow one another directly, so an extra scene between the two fights
    // or before the story fails the test.
    EXPECT_NE(std::search(labels.begin(), labels.end(), story.begin(), story.end()), labels.end());
    // Comparing optionals makes an unset value fail in both cases, even where false is expected.
    EXPECT_EQ(stage7, std::optional<bool>(c.stage7)) << "stage 7 opens with the true route only";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Runs, ArfildInPlay,
                         ::testing::Values(ChapterSixRun{"normal", "7_stage6", morva::LABEL_NORMAL_ENDING_STORY, false},
                                           ChapterSixRun{"true", "6_stage6", morva::LABEL_TRUE_ROUTE_START, true}),
                         [](const auto& info) { return std::string(info.param.run); });

// The last room of stage 6 taken up with the true run's progress before
// chapter 6 but for its third memory fragment, which no run of the chain
// plays: his true form, fought by the chain's test player through the keys
// alone, and the story goes on to the normal ending's.
struct LastFightCase {
    const char* name;
    bool thirdFragment;
    // The ending label that must turn up in the trace.
    int label;
};

class ArfildTrueArena : public morva::test::GameRun, public ::testing::WithParamInterface<LastFightCase> {
protected:
    ArfildTrueArena()
    {
        firstLabel = morva::LABEL_STAGE6_LAST_BOSS;
        // The save is loaded first and the fragment set afterwards, because loading would
        // overwrite it. The parameter is copied into the callback, so nothing depends on the
        // fixture when it runs.
        prepareProgress = [third = GetParam().thirdFragment](morva::action::data::PlayerData& progress) {
            progress.load(morva::action::data::saveFilePath(0));
            progress.Kakera3 = third;
        };
        // Puts the recorded save into this run's own data folder, replacing a file of that name if
        // there is one.
        fs::copy_file(morva::test::chainPath("true/5_ex4") + ".sav", root() / "data" / "morva1.sav",
                      fs::copy_options::overwrite_existing);
    }
};

TEST_P(ArfildTrueArena, ArfildTrueFightsIsBeatenAndTheFragmentsChooseTheStory)
{
    const LastFightCase& c = GetParam();
    morva::test::GamePlayer player;
    player.plans = morva::test::stagePlans();
    player.front.readStory = true;
    player.front.mapGoals = {MapGoal::Stay};
    bool stood = false;
    bool cast = false;
    bool beaten = false;
    bool stage7 = false;
    play(
        [&](const Moment& moment) -> Hold {
            // Either ending stops the run. With the wrong one the test therefore fails on its
            // label check below instead of playing on to the frame limit.
            if (moment.label == morva::LABEL_NORMAL_ENDING_STORY || moment.label == morva::LABEL_TRUE_ROUTE_START) {
                stage7 = progress != nullptr && progress->Stage7;
                return Hold{.keys = {}, .pad = {}, .quit = true};
            }
            const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
            if (stage != nullptr && stage->getObjectManager() != nullptr) {
                if (const auto* arfild = dynamic_cast<const obj::ArfildTrue*>(stage->getObjectManager()->boss.get())) {
                    stood = stood || arfild->hp > 0;
                    cast = cast || arfild->castCount > 0;
                    beaten = beaten || (stood && arfild->hp <= 0);
                }
            }
            // The observer looks first and then hands the moment to the test player, whose keys
            // are returned unchanged.
            return player(moment);
        },
        kFrameLimit);
    // Called once play() has returned and before the visits are read.
    player.finish();

    EXPECT_TRUE(stood) << "ArfildTrue stood in the fight";
    EXPECT_TRUE(cast) << "and cast his spells";
    EXPECT_TRUE(beaten);
    for (const morva::test::StageVisit& visit : player.visits) {
        std::cout << "stage " << visit.label << ": " << visit.deaths << " deaths\n";
        // Winning is not enough: the player must also do it within the deaths allowed for each
        // stage.
        EXPECT_LE(visit.deaths, kDeathsPerStage) << "stage " << visit.label;
    }
    EXPECT_NE(std::find(trace.begin(), trace.end(), c.label), trace.end());
    EXPECT_EQ(stage7, c.thirdFragment) << "the true route opens stage 7";
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

// With the third fragment missing, the normal ending is expected and stage 7 must still be shut.
INSTANTIATE_TEST_SUITE_P(Fragments, ArfildTrueArena,
                         ::testing::Values(LastFightCase{"TwoFragments", false, morva::LABEL_NORMAL_ENDING_STORY}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
