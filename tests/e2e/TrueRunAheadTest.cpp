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

// The later stages of the true ending's way, each played by the test player
// through the keys from a save the test lays in the first slot: the garden's
// save of the true run with what the stages before would have left added.
// It looks ahead of the chain for what would stop it (a room not reached, a
// boss not beaten, a story that does not go on); the chain itself plays on
// from its own saves. Slow, and its saves are made by the test, so it is
// left out of the runs.
struct AheadStage {
    const char* name;
    void (*prepare)(PlayerData&);
    int node;
    std::vector<int> through;
    std::set<std::string> beaten;
    bool endsAtTheLogo = false;
    int frameLimit = 80000;
    // A scene the start goes to at once, the progress laid in the record
    // itself (for a closer look at a fight; none: the map, through a load).
    int startAt = -1;
};

void PrintTo(const AheadStage& stage, std::ostream* out)
{
    *out << stage.name;
}

// What both ghosts' stages leave: their fragments, the scroll and the amulet
// they hold.
void afterTheGhosts(PlayerData& p)
{
    p.Kakera1 = p.Kakera2 = true;
    p.RuziSkillF = true;
    p.AngelAmulet = true;
}

void afterTheBoardOfFragments(PlayerData& p)
{
    afterTheGhosts(p);
    p.StageEx4 = true;
}

void afterTheGirl(PlayerData& p)
{
    afterTheBoardOfFragments(p);
    p.Kakera3 = true;
    p.RuziSkillJF = true;
}

void afterTheTrueArfild(PlayerData& p)
{
    afterTheGirl(p);
    p.Stage7 = true;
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
    fs::copy_file(morva::test::chainPath("true/1_garden") + ".sav", slotFile(),
                  fs::copy_options::overwrite_existing);
    prepareProgress = [&stage](PlayerData& p) {
        p.load(morva::action::data::saveFilePath(0));
        stage.prepare(p);
        p.save(morva::action::data::saveFilePath(0));
    };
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
    bool ex4Opened = false;
    play(
        [&](const Moment& moment) {
            saved = saved || moment.label == morva::LABEL_SAVE;
            ex4Opened = ex4Opened || (progress != nullptr && progress->StageEx4);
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
    if (stage.node == 1) {
        EXPECT_TRUE(ex4Opened) << "the board that opens the last extra stage was not read with both fragments";
    }
    if (!stage.endsAtTheLogo && !atOnce) {
        EXPECT_TRUE(saved) << "the stage never came back to the map to save";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Later, TrueRunAhead,
    ::testing::Values(
        AheadStage{"Stage1Again",
                   afterTheGhosts,
                   1,
                   {morva::LABEL_LOAD, morva::LABEL_STAGE_SELECT, morva::LABEL_STAGE1, morva::LABEL_STAGE_SELECT,
                    morva::LABEL_SAVE},
                   {}},
        AheadStage{"ExtraStage4",
                   afterTheBoardOfFragments,
                   104,
                   {morva::LABEL_LOAD, morva::LABEL_STAGE_SELECT, morva::LABEL_STAGE_EX4, morva::LABEL_MEMORY3,
                    morva::LABEL_STAGE_SELECT, morva::LABEL_SAVE},
                   {"MorvaNoShoujo"}},
        AheadStage{"Stage6True",
                   afterTheGirl,
                   6,
                   {morva::LABEL_LOAD, morva::LABEL_STAGE_SELECT, morva::LABEL_STAGE6, morva::LABEL_ARFILD_BEFORE,
                    morva::LABEL_STAGE6_BOSS, morva::LABEL_ARFILD_TRUE_BEFORE, morva::LABEL_STAGE6_LAST_BOSS,
                    morva::LABEL_TRUE_ROUTE_START, morva::LABEL_STAGE_SELECT, morva::LABEL_SAVE},
                   {"ShadowRenis", "ShadowMelfy", "ShadowMilfy", "ShadowIrene", "ShadowBlood", "ShadowBerferm",
                    "Arfild", "ArfildTrue"}},
        AheadStage{"Stage7",
                   afterTheTrueArfild,
                   7,
                   {morva::LABEL_LOAD, morva::LABEL_STAGE_SELECT, morva::LABEL_STAGE7, morva::LABEL_KUROKAREN_BEFORE,
                    morva::LABEL_STAGE7_BOSS, morva::LABEL_GRACHIA_BEFORE, morva::LABEL_STAGE7_LAST,
                    morva::LABEL_TRUE_ENDING_STORY, morva::LABEL_TRUE_ENDING, morva::LABEL_TRUE_EPILOGUE,
                    morva::LABEL_LOGO},
                   {"KuroKaren", "Grachia"},
                   true,
                   120000},
        AheadStage{"ArfildTrue",
                   afterTheGirl,
                   6,
                   {morva::LABEL_STAGE6_LAST_BOSS, morva::LABEL_TRUE_ROUTE_START, morva::LABEL_STAGE_SELECT},
                   {"ArfildTrue"},
                   false,
                   40000,
                   morva::LABEL_STAGE6_LAST_BOSS},
        AheadStage{"Grachia",
                   afterTheTrueArfild,
                   7,
                   {morva::LABEL_STAGE7_LAST, morva::LABEL_TRUE_ENDING_STORY, morva::LABEL_TRUE_ENDING,
                    morva::LABEL_TRUE_EPILOGUE, morva::LABEL_LOGO},
                   {"Grachia"},
                   true,
                   60000,
                   morva::LABEL_STAGE7_LAST},
        AheadStage{"Stage7Boss",
                   afterTheTrueArfild,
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
