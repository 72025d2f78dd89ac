#include "shell/data/PlayerData.h"
#include "shell/menu/MenuScene.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/ProgressText.h"
#include "tests/e2e/common/StoryPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using morva::action::data::PlayerData;
using morva::test::Hold;
using morva::test::Moment;

namespace {

using Flag = bool PlayerData::*;

// The progress flags a link starts from: the ones the links before it set,
// in the order they are set (chapter 2's way holds the water amulet).
const std::vector<Flag> kOpenedInTurn{
    &PlayerData::Stage1,      &PlayerData::StageEx1, &PlayerData::Stage2, &PlayerData::Stage3,
    &PlayerData::WaterAmulet, &PlayerData::Stage4,   &PlayerData::Stage5, &PlayerData::Stage6,
};

// One link of the chain: a start of the game where the story stands after
// the link before, played on until the story has gone past `through` and
// reaches one of `stops`.
struct Link {
    const char* name;
    int firstLabel;       // -1: the logo, a new game
    size_t opened;        // how many of kOpenedInTurn the story has opened
    std::vector<int> through;
    std::vector<std::string> beaten;  // the bosses and shadows beaten, in order
    size_t openedAfter;               // what the next link starts from
    std::vector<int> stops;
    int frameLimit;
};

void PrintTo(const Link& link, std::ostream* out) { *out << link.name; }

void open(PlayerData& progress, size_t count)
{
    for (size_t i = 0; i < count && i < kOpenedInTurn.size(); ++i) {
        progress.*kOpenedInTurn[i] = true;
    }
}

// The lines of the progress that say where the story stands: all but the
// longest combination (a count of play) and the map's cursor.
std::string storyFlags(const PlayerData& progress)
{
    std::istringstream lines(morva::test::progressText(progress));
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("MaxCombo", 0) != 0 && line.rfind("NowStage", 0) != 0) {
            out += line + "\n";
        }
    }
    return out;
}

class NormalEnding : public morva::test::GameRun, public ::testing::WithParamInterface<Link> {};

// The normal ending by play, one link a test so that they run side by
// side: each starts where the story stands after the link before (the test
// checks that the progress it leaves is the next link's start) and plays
// on, no box shown, every boss and shadow of the way fought and beaten.
TEST_P(NormalEnding, TheLinkPlaysOnToWhereTheNextStarts)
{
    const Link& link = GetParam();
    firstLabel = link.firstLabel;
    prepareProgress = [&link](PlayerData& progress) { open(progress, link.opened); };
    morva::test::StoryPlayer player;
    if (link.firstLabel < 0) {
        player.front.menuItems = {morva::menu::MenuScene::ITEM_START};
    }
    std::string left;
    play(
        [&](const Moment& moment) {
            const bool past = std::search(trace.begin(), trace.end(), link.through.begin(), link.through.end()) !=
                              trace.end();
            if (past && std::find(link.stops.begin(), link.stops.end(), moment.label) != link.stops.end()) {
                left = storyFlags(*progress);
                return Hold{.keys = {}, .pad = {}, .quit = true};
            }
            return player(moment);
        },
        link.frameLimit);

    std::ostringstream shownTrace;
    for (int label : trace) {
        shownTrace << label << ' ';
    }
    EXPECT_NE(std::search(trace.begin(), trace.end(), link.through.begin(), link.through.end()), trace.end())
        << "the scenes entered: " << shownTrace.str();
    EXPECT_EQ(player.firstBeaten(), link.beaten);
    EXPECT_EQ(boxes(), std::vector<std::string>{});
    PlayerData next;
    open(next, link.openedAfter);
    EXPECT_EQ(left, storyFlags(next)) << "the progress the link leaves is where the next one starts";
}

constexpr int kStageFrames = 30000;

// Names each link's test after the link.
struct LinkName {
    std::string operator()(const ::testing::TestParamInfo<Link>& info) const { return info.param.name; }
};

INSTANTIATE_TEST_SUITE_P(
    Chain, NormalEnding,
    ::testing::Values(
        Link{"stage5",
             morva::LABEL_STAGE5,
             7,
             {morva::LABEL_STAGE5, morva::LABEL_BERFERM_BEFORE, morva::LABEL_STAGE5_BOSS, morva::LABEL_BERFERM_AFTER},
             {"Berferm"},
             8,
             {morva::LABEL_STAGE_SELECT},
             kStageFrames},
        Link{"stage6",
             morva::LABEL_STAGE6,
             8,
             {morva::LABEL_STAGE6, morva::LABEL_ARFILD_BEFORE, morva::LABEL_STAGE6_BOSS, morva::LABEL_ARFILD_TRUE_BEFORE},
             {"ShadowRenis", "ShadowMelfy", "ShadowMilfy", "ShadowIrene", "ShadowBlood", "ShadowBerferm", "Arfild"},
             8,
             {morva::LABEL_STAGE_SELECT, morva::LABEL_STAGE6_LAST_BOSS},
             kStageFrames},
        Link{"last_boss",
             morva::LABEL_STAGE6_LAST_BOSS,
             8,
             {morva::LABEL_STAGE6_LAST_BOSS, morva::LABEL_NORMAL_ENDING_STORY, morva::LABEL_NORMAL_ENDING,
              morva::LABEL_NORMAL_EPILOGUE, morva::LABEL_LOGO},
             {"ArfildTrue"},
             8,
             {morva::LABEL_LOGO, morva::LABEL_MENU},
             kStageFrames}),
    LinkName());

}  // namespace
