#include "action/cmp/pause/PausePanel.h"
#include "action/scene/ActionScene.h"
#include "shell/menu/MenuScene.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/FrontEndPlayer.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/MusicWatch.h"
#include "tools/runner/Controls.h"
#include "tools/runner/StageRunner.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using morva::action::ActionScene;
using morva::action::cmp::pause::PausePanel;
using morva::menu::MenuScene;
using morva::runner::Control;
using morva::test::FrontEndPlayer;
using morva::test::Hold;
using morva::test::Moment;
using morva::test::MusicWatch;
using MapGoal = morva::test::FrontEndPlayer::MapGoal;

namespace {

constexpr int kFrameLimit = 8000;
constexpr int kMapWait = 30;
// Frames a stage is played with its music before it is left by its pause panel.
constexpr int kStageListened = 200;

constexpr const char* kMenu = "sound/lrpd_menu.ogg";
constexpr const char* kMap = "sound/select_stage.ogg";
constexpr const char* kTraining = "sound/title.mid";

// A scene visited and the music heard in it; a story scene's is left to the
// watch (only what its script names).
struct Heard {
    int label;
    std::vector<std::string> music;
};

// How the way plays a stage it enters.
enum class InStage {
    Clear,        // as a hurried player, to its end
    LeaveByPause  // its pause panel's way to the map
};

// A way through the front end: the title menu's items and the map's goals in
// turn, how a stage is played, and each visit's music.
struct Way {
    const char* name;
    std::deque<int> menuItems;
    std::deque<MapGoal> mapGoals;
    InStage inStage;
    std::vector<Heard> visits;
};

// Pauses the stage once it has played a while, then takes the panel's
// entry back to the map.
class PauseToMap {
public:
    Hold operator()(const ActionScene& stage)
    {
        pressed_ = !pressed_;
        const PausePanel* panel = stage.getPausePanel();
        if (!pressed_ || panel == nullptr || ++frames_ < kStageListened) {
            return Hold{};
        }
        if ((stage.stateFlags & ActionScene::ACTION_PAUSE) == 0) {
            return stage.stateFlags == ActionScene::ACTION_PLAY ? hold(Control::Pause) : Hold{};
        }
        if (panel->state != PausePanel::PANEL_OPEN || panel->mode != PausePanel::MODE_MENU) {
            return Hold{};
        }
        return hold(panel->selection == PausePanel::SELECT_STAGE ? Control::Attack : Control::Left);
    }

private:
    static Hold hold(Control control) { return morva::runner::holdOf({control}, false); }

    bool pressed_ = false;
    int frames_ = 0;
};

std::ostream& operator<<(std::ostream& out, const Way& way)
{
    return out << way.name;
}

// A new game's visits up to the map, then `then`.
std::vector<Heard> afterANewGame(std::vector<Heard> then)
{
    using namespace morva;
    std::vector<Heard> visits{
        {LABEL_LOGO, {}}, {LABEL_MENU, {kMenu}}, {LABEL_PROLOGUE, {}}, {LABEL_STAGE_SELECT, {kMap}}};
    visits.insert(visits.end(), then.begin(), then.end());
    return visits;
}

const std::vector<Way>& ways()
{
    using namespace morva;
    // The map's music is dropped for a stage, and the stage's for the map,
    // whether the stage is cleared or left by its pause panel.
    const std::vector<Heard> aStageAndBack = afterANewGame(
        {{LABEL_TRAINING, {kTraining}}, {LABEL_STAGE_SELECT, {kMap}}, {LABEL_MENU, {kMenu}}});
    static const std::vector<Way> table{
        {"title_config",
         {MenuScene::ITEM_CONFIG, MenuScene::ITEM_END},
         {},
         InStage::Clear,
         {{LABEL_LOGO, {}}, {LABEL_MENU, {kMenu}}, {LABEL_CONFIG, {kMenu}}, {LABEL_MENU, {kMenu}}}},
        // Save, load and config keep the map's music; a completed load drops
        // every sound and the map starts its music again; the title stops it.
        {"map_panel",
         {MenuScene::ITEM_START, MenuScene::ITEM_END},
         {MapGoal::Config, MapGoal::Save, MapGoal::Load, MapGoal::Title},
         InStage::Clear,
         afterANewGame({{LABEL_CONFIG, {kMap}},
                        {LABEL_STAGE_SELECT, {kMap}},
                        {LABEL_SAVE, {kMap}},
                        {LABEL_STAGE_SELECT, {kMap}},
                        {LABEL_LOAD, {kMap}},
                        {LABEL_STAGE_SELECT, {kMap}},
                        {LABEL_MENU, {kMenu}}})},
        {"stage_cleared",
         {MenuScene::ITEM_START, MenuScene::ITEM_END},
         {MapGoal::EnterStage, MapGoal::Title},
         InStage::Clear,
         aStageAndBack},
        {"stage_paused",
         {MenuScene::ITEM_START, MenuScene::ITEM_END},
         {MapGoal::EnterStage, MapGoal::Title},
         InStage::LeaveByPause,
         aStageAndBack},
    };
    return table;
}

class Music : public morva::test::GameRun, public ::testing::WithParamInterface<Way> {};

// Each scene of the way plays its own music, and only it, at every frame:
// none leaks from the scene before, the panel scenes keep their caller's
// music playing without starting it again.
TEST_P(Music, EverySceneOfTheWayPlaysItsOwnMusic)
{
    const Way& way = GetParam();
    FrontEndPlayer player;
    player.menuItems = way.menuItems;
    player.mapGoals = way.mapGoals;
    player.mapWait = kMapWait;
    morva::runner::StageRunner runner;
    PauseToMap leave;
    player.other = [&](const Moment& moment) {
        const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
        if (stage == nullptr) {
            return Hold{};
        }
        return way.inStage == InStage::Clear ? runner(*stage) : leave(*stage);
    };
    MusicWatch music([this](uint32_t buffer) { return stopsOf(buffer); });
    play(
        [&](const Moment& moment) {
            music(moment, playing(), progress);
            return player(moment);
        },
        kFrameLimit);

    EXPECT_EQ(music.faults(), std::vector<std::string>{});
    std::vector<int> labels;
    for (const Heard& visit : way.visits) {
        labels.push_back(visit.label);
    }
    ASSERT_EQ(trace, labels);
    ASSERT_EQ(music.visits().size(), way.visits.size());
    for (size_t i = 0; i < way.visits.size(); ++i) {
        if (way.visits[i].label != morva::LABEL_PROLOGUE) {
            EXPECT_EQ(music.visits()[i].heard, way.visits[i].music) << "visit " << i << ", scene " << trace[i];
        }
    }
    EXPECT_TRUE(boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, Music, ::testing::ValuesIn(ways()),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

}  // namespace
