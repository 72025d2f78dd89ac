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
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using morva::test::Hold;
using morva::test::Moment;
using MapGoal = morva::test::FrontEndPlayer::MapGoal;

namespace {

struct LinkName {
    std::string operator()(const ::testing::TestParamInfo<morva::test::ChainLink>& info) const
    {
        return std::string(info.param.run) + "_" + info.param.name;
    }
};

// A player dies now and then; a stage that kills her more often than this
// is a finding about the stage, not a number to raise.
constexpr int kDeathsPerStage = 5;

// Whether the labels come in the trace in this order (others between them).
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

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PlayThrough : public morva::test::GameRun, public ::testing::WithParamInterface<morva::test::ChainLink> {
protected:
    std::string filesOf(const morva::test::ChainLink& link, const char* name) const
    {
        return morva::test::chainPath(std::string(link.run) + "/" + name);
    }
    fs::path slotFile() const { return root() / "data" / "morva1.sav"; }
};

// One link of a whole game, played by the test player through the keys
// alone: it loads the save the link before left through the load scene (or
// starts a new game), walks the map's cursor to each node, plays every room
// of each stage, reads every board and every page of the story, beats the
// bosses, and saves through the save scene. The save it leaves is the one
// the next link loads (kept in tests/e2e/chain), and the keys it pressed and
// the trace of its states are kept beside it for the replays.
TEST_P(PlayThrough, TheLinkIsPlayedThroughToItsSave)
{
    const morva::test::ChainLink& link = GetParam();
    morva::test::GamePlayer player;
    player.plans = morva::test::stagePlans();
    player.front.readStory = true;
    if (link.previous != nullptr) {
        const fs::path save = morva::test::previousSave(link);
        ASSERT_TRUE(fs::exists(save)) << save << " is missing: record the links before this one (scripts/rerecord)";
        fs::copy_file(save, slotFile(), fs::copy_options::overwrite_existing);
        player.front.menuItems = {morva::menu::MenuScene::ITEM_LOAD};
    } else {
        player.front.menuItems = {morva::menu::MenuScene::ITEM_START};
    }
    for (int node : link.nodes) {
        player.front.mapGoals.push_back(MapGoal::EnterNode);
        player.front.nodes.push_back(node);
    }
    player.front.mapGoals.push_back(link.endsAtTheLogo ? MapGoal::Stay : MapGoal::Save);

    morva::test::Recording recorded;
    bool saved = false;
    play(
        [&](const Moment& moment) {
            saved = saved || moment.label == morva::LABEL_SAVE;
            Hold hold = player(moment);
            const bool backOnTheMap = saved && moment.label == morva::LABEL_STAGE_SELECT && moment.sceneFrames == 0;
            const bool backAtTheLogo = link.endsAtTheLogo && trace.size() > 1 && moment.label == morva::LABEL_LOGO;
            hold.quit = backOnTheMap || backAtTheLogo;
            recorded.note(moment, hold, run());
            return hold;
        },
        link.frameLimit);
    player.finish();

    std::ostringstream scenes;
    for (int label : trace) {
        scenes << label << ' ';
    }
    EXPECT_TRUE(passesInOrder(trace, link.through)) << "the scenes entered: " << scenes.str();
    EXPECT_EQ(boxes(), std::vector<std::string>{});

    // Every room of every stage played, every board read, deaths bounded.
    std::vector<std::string> beaten;
    std::map<int, std::set<int>> entered;
    for (const morva::test::StageVisit& visit : player.visits) {
        std::cout << "stage " << visit.label << ": " << visit.deaths << " deaths, " << visit.entered.size() << " of "
                  << visit.rooms.size() << " rooms entered\n";
        EXPECT_LE(visit.deaths, kDeathsPerStage) << "stage " << visit.label;
        // A boss fight the stage starts shows the boss's gauge.
        EXPECT_EQ(visit.beatenUngauged, std::vector<std::string>{})
            << "stage " << visit.label << ": bosses beaten with no gauge shown";
        entered[visit.label].insert(visit.entered.begin(), visit.entered.end());
        beaten.insert(beaten.end(), visit.beaten.begin(), visit.beaten.end());
        const bool failed = visit.deaths > kDeathsPerStage || ::testing::Test::HasFailure() ||
                            std::getenv("MORVA_PLAYER_LOG") != nullptr;
        for (const std::string& line : visit.log) {
            if (failed || line.find("died") != std::string::npos) {
                std::cout << "  " << line << '\n';
            }
        }
    }
    // Each boss, sister and shadow of the way beaten (again after a death
    // that brought it back).
    EXPECT_EQ(std::set<std::string>(beaten.begin(), beaten.end()),
              std::set<std::string>(link.beaten.begin(), link.beaten.end()));
    for (const morva::test::StageVisit& visit : player.visits) {
        for (int room : visit.rooms) {
            EXPECT_NE(entered[visit.label].count(room) != 0, morva::test::isFaultyRoom(visit.label, room))
                << "stage " << visit.label << " room " << room
                << (morva::test::isFaultyRoom(visit.label, room)
                        ? " was entered: its data fault is mended, drop the entry"
                        : " was never entered");
        }
    }
    for (const auto& [label, boards] : player.allBoards()) {
        for (const auto& [room, board] : boards) {
            const bool read = player.boardsOf(label).count({room, board}) != 0;
            EXPECT_NE(read, morva::test::isFaultyBoard(label, room, board))
                << "stage " << label << " room " << room << " board " << board
                << (read ? " was read: its data fault is mended, drop the entry" : " was never read");
        }
    }
    // A listed fault of a stage played names a room it has, or a board it
    // has: one that names neither is stale, and would hide nothing.
    for (const morva::test::DataFault& fault : morva::test::dataFaults()) {
        const auto visit = std::find_if(player.visits.begin(), player.visits.end(),
                                        [&](const morva::test::StageVisit& v) { return v.label == fault.label; });
        if (visit == player.visits.end()) {
            continue;
        }
        const auto boards = player.allBoards().find(fault.label);
        const bool named = fault.board == 0
                               ? std::find(visit->rooms.begin(), visit->rooms.end(), fault.room) != visit->rooms.end()
                               : boards != player.allBoards().end() && boards->second.count({fault.room, fault.board}) != 0;
        EXPECT_TRUE(named) << "the data fault \"" << fault.why << "\" names stage " << fault.label << " room "
                           << fault.room << " board " << fault.board << ", which the stage does not have";
    }
    // Every story scene read through page by page.
    for (int label : trace) {
        const morva::SceneRow* row = morva::SceneTable::find(label);
        if (row != nullptr && row->kind == morva::SceneKind::Adventure) {
            EXPECT_GT(player.front.pagesTurned[label], 0) << "no page of story scene " << label << " was turned";
        }
    }

    // The save it leaves is the next link's start.
    const std::string base = filesOf(link, link.name);
    if (!link.endsAtTheLogo) {
        // The slot holds the save this link loaded until it saves: a link
        // that never reached the save scene must not pass that on as its own.
        ASSERT_TRUE(saved && fs::exists(slotFile())) << "the link saved nothing";
        if (morva::test::recording()) {
            fs::create_directories(fs::path(base).parent_path());
            fs::copy_file(slotFile(), base + ".sav", fs::copy_options::overwrite_existing);
        }
        EXPECT_TRUE(readFile(slotFile()) == readFile(base + ".sav"))
            << "the save differs from " << base << ".sav: re-record the chain (scripts/rerecord)";
    }
    if (morva::test::recording()) {
        fs::create_directories(fs::path(base).parent_path());
        recorded.save(base + ".keys", base + ".trace");
    }
    const std::optional<morva::test::Recording> kept = morva::test::Recording::load(base + ".keys", base + ".trace");
    ASSERT_TRUE(kept.has_value()) << base << ".keys is missing: record the chain (scripts/rerecord)";
    const std::optional<std::string> moved = morva::test::Recording::firstDifference(kept->trace(), recorded.trace());
    EXPECT_FALSE(moved.has_value()) << "the play moved from its recording at " << moved.value_or("")
                                    << ": re-record the chain (scripts/rerecord)";
}

// A plan's goal side means something only where the plan has a goal to
// stand at; a side set on a boss's stage is a setting that went into the
// wrong field of the plan.
TEST(StagePlans, OnlyAStageWithAGoalHasAGoalSide)
{
    for (const auto& [label, plan] : morva::test::stagePlans()) {
        EXPECT_TRUE(plan.goalX.has_value() || !plan.goalLeft) << "stage " << label;
    }
}

INSTANTIATE_TEST_SUITE_P(Chain, PlayThrough, ::testing::ValuesIn(morva::test::chainLinks()), LinkName());

}  // namespace
