#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "records/data/PlayerData.h"
#include "shell/menu/MenuScene.h"
#include "shell/save/FileAccessScene.h"
#include "shell/scene/SceneLabel.h"
#include "shell/stgselect/PauseSelectPanel.h"
#include "shell/stgselect/SelectStageScene.h"
#include "shell/widget/SaveConfirmDialog.h"
#include "tests/e2e/common/FrontEndPlayer.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/ProgressText.h"
#include "tools/runner/StageRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using morva::menu::MenuScene;
using morva::save::FileAccessScene;
using morva::stgselect::PauseSelectPanel;
using morva::stgselect::SelectStageScene;
using morva::widget::SaveConfirmDialog;
using morva::test::FrontEndPlayer;
using morva::test::Hold;
using morva::test::Moment;
using MapGoal = morva::test::FrontEndPlayer::MapGoal;

namespace {

// The frames a person reviews (tests/e2e/golden/<name>.png).
constexpr uint64_t kTitleHash = 0x2eb0d49c23bda2e2;
constexpr uint64_t kStageSelectHash = 0x8dd8af048ff22b99;
constexpr uint64_t kSavedHash = 0xa593e672d917d9ae;
constexpr uint64_t kTrainingHash = 0x62a8ec74b4ddccb9;
constexpr uint64_t kStageSelectClearedHash = 0xf477ce3788ea1a31;
constexpr uint64_t kMapPauseHash = 0x651f0d8ccc8ab7f5;
constexpr uint64_t kLoadHash = 0x3702e86b3a14b031;
constexpr uint64_t kLoadDialogHash = 0x9377877075a1d867;
// The same screens on the window test's path, a new game saved before the
// training (tests/e2e/window).
constexpr uint64_t kMapPauseNewGameHash = 0x53638ecd6000516a;
constexpr uint64_t kSavedNewGameHash = 0xdc9e5c437ee671d2;
constexpr uint64_t kLoadNewGameHash = 0x1bbecead212a8565;
constexpr uint64_t kLoadDialogNewGameHash = 0x657ca59afe377553;

// The training stage's frame: the heroine running through its second room.
constexpr int kShownRoom = 2;
constexpr int kShownRoomFrames = 30;

// Long enough for the map's explanation to slide in and settle.
constexpr int kMapWait = 60;
constexpr int kFrameLimit = 6000;

class Journey : public morva::test::GameRun {
protected:
    Journey() { drawFrames = true; }

    // Keeps the frames worth reviewing as the player meets them.
    Hold watch(FrontEndPlayer& player, const Moment& moment, const std::vector<std::string>& mapNames)
    {
        if (moment.label == morva::LABEL_STAGE_SELECT && moment.sceneFrames == 0) {
            ++mapVisits;
        }
        if (moment.label == morva::LABEL_MENU && !hasKept("title")) {
            const auto* menu = dynamic_cast<const MenuScene*>(moment.scene);
            if (menu != nullptr && menu->getPhase() == MenuScene::PHASE_MENU &&
                menu->getShade() == MenuScene::SHADE_FULL) {
                keep("title");
            }
        }
        if (moment.label == morva::LABEL_STAGE_SELECT && player.mapRestFrames() == kMapWait &&
            mapVisits <= static_cast<int>(mapNames.size()) && !hasKept(mapNames[mapVisits - 1])) {
            keep(mapNames[mapVisits - 1]);
            mapProgress[mapNames[mapVisits - 1]] = morva::test::progressText(*progress);
        }
        if (const auto* stage = dynamic_cast<const morva::action::ActionScene*>(moment.scene); stage != nullptr) {
            roomFrames = morva::action::stages::currentRoom(*stage) == kShownRoom ? roomFrames + 1 : 0;
            if (roomFrames == kShownRoomFrames && !hasKept("training")) {
                keep("training");
            }
        }
        if (const auto* map = dynamic_cast<const SelectStageScene*>(moment.scene);
            map != nullptr && map->getMode() == SelectStageScene::MODE_PAUSE &&
            map->getPanel()->getState() == PauseSelectPanel::STATE_CHOOSING && !hasKept("map_pause" + path)) {
            keep("map_pause" + path);
        }
        if (const auto* files = dynamic_cast<const FileAccessScene*>(moment.scene); files != nullptr) {
            const bool input = files->getMode() == FileAccessScene::MODE_INPUT;
            if (moment.label == morva::LABEL_SAVE && player.slotWritten() && input && !hasKept("saved" + path)) {
                keep("saved" + path);
            }
            if (moment.label == morva::LABEL_LOAD && input && !hasKept("load" + path)) {
                keep("load" + path);
            }
            if (moment.label == morva::LABEL_LOAD && (files->getMode() & FileAccessScene::MODE_DIALOG) != 0 &&
                files->getDialog()->getState() == SaveConfirmDialog::STATE_CHOOSING &&
                !hasKept("load_dialog" + path)) {
                keep("load_dialog" + path);
            }
        }
        return player(moment);
    }

    int mapVisits = 0;
    int roomFrames = 0;
    // Ends the names of the pause, save and load frames kept.
    std::string path;
    std::map<std::string, std::string> mapProgress;
};

// A new game through the training stage and back to the map, a save into
// the first slot, back to the title menu and its end, on the keyboard; then
// a second start that loads the slot on a pad and finds the map as it was
// left.
TEST_F(Journey, ANewGameClearsTheTrainingSavesAndLoadsBackOnTheNextStart)
{
    FrontEndPlayer first;
    first.menuItems = {MenuScene::ITEM_START, MenuScene::ITEM_END};
    first.mapGoals = {MapGoal::EnterStage, MapGoal::Save, MapGoal::Title};
    first.mapWait = kMapWait;
    morva::runner::StageRunner runner;
    first.other = [&](const Moment& moment) {
        const auto* stage = dynamic_cast<const morva::action::ActionScene*>(moment.scene);
        return stage != nullptr ? runner(*stage) : Hold{};
    };
    play([&](const Moment& moment) { return watch(first, moment, {"stage_select", "stage_select_cleared"}); },
         kFrameLimit);
    EXPECT_EQ(trace, (std::vector<int>{morva::LABEL_LOGO, morva::LABEL_MENU, morva::LABEL_PROLOGUE,
                                       morva::LABEL_STAGE_SELECT, morva::LABEL_TRAINING, morva::LABEL_STAGE_SELECT,
                                       morva::LABEL_SAVE, morva::LABEL_STAGE_SELECT, morva::LABEL_MENU}));
    EXPECT_TRUE(run().boxRecorder().records().empty());
    ASSERT_TRUE(std::filesystem::exists(root() / "data" / "morva1.sav"));
    EXPECT_FALSE(std::filesystem::exists(root() / "data" / "morva2.sav"));
    // The training opens the first stage and the first extra stage.
    const std::string cleared = mapProgress["stage_select_cleared"];
    EXPECT_NE(cleared.find("Stage1=1"), std::string::npos) << cleared;
    EXPECT_NE(cleared.find("StageEx1=1"), std::string::npos) << cleared;
    EXPECT_NE(mapProgress["stage_select"], cleared);

    trace.clear();
    mapVisits = 0;
    FrontEndPlayer second;
    second.menuItems = {MenuScene::ITEM_LOAD};
    second.mapGoals = {MapGoal::Stay};
    second.mapWait = kMapWait;
    // The second start has a pad attached: the game reads it alone.
    second.pad = true;
    play(
        [&](const Moment& moment) {
            Hold hold = watch(second, moment, {"stage_select_loaded"});
            hold.quit = hasKept("stage_select_loaded");
            return hold;
        },
        kFrameLimit, 1);
    EXPECT_EQ(trace, (std::vector<int>{morva::LABEL_LOGO, morva::LABEL_MENU, morva::LABEL_LOAD,
                                       morva::LABEL_STAGE_SELECT}));
    EXPECT_TRUE(run().boxRecorder().records().empty());
    EXPECT_EQ(mapProgress["stage_select_loaded"], cleared);

    // The README's title is the window test's capture of this frame (its map
    // is the one of the path below, tests/e2e/window); its stage is this
    // run's.
    expectGolden("title", kTitleHash);
    expectGolden("stage_select", kStageSelectHash);
    expectGolden("training", kTrainingHash);
    expectScreenshot("training", "stage");
    expectGolden("stage_select_cleared", kStageSelectClearedHash);
    expectGolden("saved", kSavedHash);
    expectGolden("map_pause", kMapPauseHash);
    expectGolden("load", kLoadHash);
    expectGolden("load_dialog", kLoadDialogHash);
    ASSERT_TRUE(hasKept("stage_select_loaded"));
    EXPECT_EQ(kept("stage_select_loaded").hash(), kept("stage_select_cleared").hash())
        << "the loaded progress shows the map as it was saved";
}

// The window test's path headless: a new game saved on the map before the
// training, and loaded back on a pad at the next start. The window shows
// these frames.
TEST_F(Journey, ANewGameSavedBeforeTheTrainingLoadsBackOnTheNextStart)
{
    path = "_new_game";
    FrontEndPlayer first;
    first.menuItems = {MenuScene::ITEM_START, MenuScene::ITEM_END};
    first.mapGoals = {MapGoal::Save, MapGoal::Title};
    first.mapWait = kMapWait;
    play([&](const Moment& moment) { return watch(first, moment, {"stage_select", "stage_select_saved"}); },
         kFrameLimit);
    EXPECT_EQ(trace, (std::vector<int>{morva::LABEL_LOGO, morva::LABEL_MENU, morva::LABEL_PROLOGUE,
                                       morva::LABEL_STAGE_SELECT, morva::LABEL_SAVE, morva::LABEL_STAGE_SELECT,
                                       morva::LABEL_MENU}));
    EXPECT_TRUE(run().boxRecorder().records().empty());
    ASSERT_TRUE(std::filesystem::exists(root() / "data" / "morva1.sav"));

    trace.clear();
    mapVisits = 0;
    FrontEndPlayer second;
    second.menuItems = {MenuScene::ITEM_LOAD};
    second.mapGoals = {MapGoal::Stay};
    second.mapWait = kMapWait;
    second.pad = true;
    play(
        [&](const Moment& moment) {
            Hold hold = watch(second, moment, {"stage_select_loaded"});
            hold.quit = hasKept("stage_select_loaded");
            return hold;
        },
        kFrameLimit, 1);
    EXPECT_EQ(trace, (std::vector<int>{morva::LABEL_LOGO, morva::LABEL_MENU, morva::LABEL_LOAD,
                                       morva::LABEL_STAGE_SELECT}));
    EXPECT_TRUE(run().boxRecorder().records().empty());

    expectGolden("stage_select", kStageSelectHash);
    expectGolden("map_pause_new_game", kMapPauseNewGameHash);
    expectGolden("saved_new_game", kSavedNewGameHash);
    expectGolden("load_new_game", kLoadNewGameHash);
    expectGolden("load_dialog_new_game", kLoadDialogNewGameHash);
    ASSERT_TRUE(hasKept("stage_select_loaded"));
    EXPECT_EQ(kept("stage_select_loaded").hash(), kept("stage_select").hash())
        << "the loaded progress shows the map as it was saved";
}

}  // namespace
