#include "shell/data/PlayerData.h"
#include "shell/data/SaveFiles.h"
#include "shell/menu/MenuScene.h"
#include "shell/scene/SceneLabel.h"
#include "shell/scene/SceneTable.h"
#include "tests/e2e/common/Chain.h"
#include "tests/e2e/common/GamePlayer.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/Recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using morva::action::data::PlayerData;
using morva::test::Hold;
using morva::test::Moment;
using MapGoal = morva::test::FrontEndPlayer::MapGoal;

namespace {

// Chapter 7, the last stage of the true ending's way, played by the test
// player through the keys from the save the chain's last link of the true
// run left (the true route's start after chapter 6). It looks ahead of the
// chain for what would stop it (a room not reached, a boss not beaten, a
// story that does not go on) while the chain cannot play it yet. Slow, so it
// is left out of the runs.
struct AheadStage {
    const char* name;
    int node;
    std::vector<int> through;
    std::set<std::string> beaten;
    bool endsAtTheLogo = false;
    int frameLimit = 80000;
    // A scene the start goes to at once, the progress the save's (for a
    // closer look at a fight; none: the map, through a load).
    int startAt = -1;
};

void PrintTo(const AheadStage& stage, std::ostream* out)
{
    *out << stage.name;
}

bool passesInOrder(const std::vector<int>& trace, const std::vector<int>& labels)
{
    auto at = trace.begin();
    for (int label : labels) {
        at = std::find(at, trace.end(), label);
        if (at == trace.end()) {
            return false;
        }
        ++at;
    }
    return true;
}

class TrueRunAhead : public morva::test::GameRun, public ::testing::WithParamInterface<AheadStage> {
protected:
    fs::path slotFile() const { return root() / "data" / "morva1.sav"; }
};

// Disabled: run it with --gtest_also_run_disabled_tests.
TEST_P(TrueRunAhead, DISABLED_TheStageIsPlayedThroughByTheKeys)
{
    const AheadStage& stage = GetParam();
    fs::copy_file(morva::test::chainPath("true/6_stage6") + ".sav", slotFile(),
                  fs::copy_options::overwrite_existing);
    if (stage.startAt >= 0) {
        // Started straight at a fight, the game reads the progress from the
        // slot as a load would.
        prepareProgress = [](PlayerData& p) { p.load(morva::action::data::saveFilePath(0)); };
    }
    firstLabel = stage.startAt;

    // MORVA_AHEAD_IDLE holds no key for that many frames first: the same
    // stage once more, its fights from other moments.
    const char* idle = std::getenv("MORVA_AHEAD_IDLE");
    const int idleFrames = idle != nullptr ? std::atoi(idle) : 0;
    morva::test::GamePlayer player;
    player.plans = morva::test::stagePlans();
    player.front.readStory = true;
    player.front.menuItems = {morva::menu::MenuScene::ITEM_LOAD};
    const bool atOnce = stage.startAt >= 0;
    player.front.mapGoals = {MapGoal::EnterNode, stage.endsAtTheLogo ? MapGoal::Stay : MapGoal::Save};
    if (atOnce) {
        player.front.mapGoals = {MapGoal::Stay};
    }
    player.front.nodes = {stage.node};

    bool saved = false;
    play(
        [&](const Moment& moment) {
            saved = saved || moment.label == morva::LABEL_SAVE;
            Hold hold = moment.frame < idleFrames ? Hold{} : player(moment);
            const bool backOnTheMap = saved && moment.label == morva::LABEL_STAGE_SELECT && moment.sceneFrames == 0;
            const bool backAtTheLogo = stage.endsAtTheLogo && trace.size() > 1 && moment.label == morva::LABEL_LOGO;
            const bool onTheMap = atOnce && moment.label == morva::LABEL_STAGE_SELECT;
            hold.quit = backOnTheMap || backAtTheLogo || onTheMap;
            return hold;
        },
        stage.frameLimit);
    player.finish();

    std::ostringstream scenes;
    for (int label : trace) {
        scenes << label << ' ';
    }
    std::cout << "scenes: " << scenes.str() << '\n';
    EXPECT_TRUE(passesInOrder(trace, stage.through)) << "the scenes entered: " << scenes.str();
    EXPECT_EQ(boxes(), std::vector<std::string>{});
    std::set<std::string> beaten;
    for (const morva::test::StageVisit& visit : player.visits) {
        std::cout << "stage " << visit.label << ": " << visit.deaths << " deaths, " << visit.entered.size() << " of "
                  << visit.rooms.size() << " rooms entered, beaten:";
        for (const std::string& boss : visit.beaten) {
            std::cout << ' ' << boss;
        }
        std::cout << '\n';
        beaten.insert(visit.beaten.begin(), visit.beaten.end());
        EXPECT_LE(visit.deaths, 5) << "stage " << visit.label;
        for (int room : visit.rooms) {
            EXPECT_TRUE(visit.entered.count(room) != 0) << "stage " << visit.label << " room " << room;
        }
        for (const std::string& line : visit.log) {
            if (std::getenv("MORVA_PLAYER_LOG") != nullptr || line.find("died") != std::string::npos ||
                line.find("beat") != std::string::npos) {
                std::cout << "  " << line << '\n';
            }
        }
    }
    EXPECT_EQ(beaten, stage.beaten);
    // A fight begun at once shows the boards of a stage not played.
    for (const auto& [label, boards] : atOnce ? decltype(player.allBoards()){} : player.allBoards()) {
        for (const auto& [room, board] : boards) {
            EXPECT_TRUE(player.boardsOf(label).count({room, board}) != 0)
                << "stage " << label << " room " << room << " board " << board << " was never read";
        }
    }
    for (int label : trace) {
        const morva::SceneRow* row = morva::SceneTable::find(label);
        if (row != nullptr && row->kind == morva::SceneKind::Adventure) {
            EXPECT_GT(player.front.pagesTurned[label], 0) << "no page of story scene " << label << " was turned";
        }
    }
    if (!stage.endsAtTheLogo && !atOnce) {
        EXPECT_TRUE(saved) << "the stage never came back to the map to save";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Later, TrueRunAhead,
    ::testing::Values(
        AheadStage{"Stage7",
                   7,
                   {morva::LABEL_LOAD, morva::LABEL_STAGE_SELECT, morva::LABEL_STAGE7, morva::LABEL_KUROKAREN_BEFORE,
                    morva::LABEL_STAGE7_BOSS, morva::LABEL_GRACHIA_BEFORE, morva::LABEL_STAGE7_LAST,
                    morva::LABEL_TRUE_ENDING_STORY, morva::LABEL_TRUE_ENDING, morva::LABEL_TRUE_EPILOGUE,
                    morva::LABEL_LOGO},
                   {"KuroKaren", "Grachia"},
                   true,
                   120000},
        AheadStage{"Grachia",
                   7,
                   {morva::LABEL_STAGE7_LAST, morva::LABEL_TRUE_ENDING_STORY, morva::LABEL_TRUE_ENDING,
                    morva::LABEL_TRUE_EPILOGUE, morva::LABEL_LOGO},
                   {"Grachia"},
                   true,
                   60000,
                   morva::LABEL_STAGE7_LAST},
        AheadStage{"Stage7Boss",
                   7,
                   {morva::LABEL_STAGE7_BOSS, morva::LABEL_GRACHIA_BEFORE, morva::LABEL_STAGE7_LAST,
                    morva::LABEL_TRUE_ENDING_STORY, morva::LABEL_TRUE_ENDING, morva::LABEL_TRUE_EPILOGUE,
                    morva::LABEL_LOGO},
                   {"KuroKaren", "Grachia"},
                   true,
                   80000,
                   morva::LABEL_STAGE7_BOSS}),
    [](const ::testing::TestParamInfo<AheadStage>& info) { return std::string(info.param.name); });

}  // namespace
