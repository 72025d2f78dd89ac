#include "shell/data/PlayerData.h"
#include "shell/menu/MenuScene.h"
#include "shell/save/FileAccessScene.h"
#include "shell/scene/SceneLabel.h"
#include "shell/stgselect/PauseSelectPanel.h"
#include "shell/stgselect/SelectStageScene.h"
#include "shell/widget/SaveConfirmDialog.h"
#include "tests/e2e/common/FrontEndPlayer.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/ProgressText.h"

#include <gtest/gtest.h>

#include <filesystem>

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
constexpr uint64_t kTitleHash = 0xbe0f899544ef6cd4;
constexpr uint64_t kStageSelectHash = 0x5d85a7a9ebd00ab5;
constexpr uint64_t kSavedHash = 0x7c694b02b912d50d;
constexpr uint64_t kMapPauseHash = 0x997c08b2f3cb858;
constexpr uint64_t kLoadHash = 0x3dfe26dc714f0c66;
constexpr uint64_t kLoadDialogHash = 0x54e2fa5b84a877e5;

// Long enough for the map's explanation to slide in and settle.
constexpr int kMapWait = 60;
constexpr int kFrameLimit = 3000;

class Journey : public morva::test::GameRun {
protected:
    // Keeps the frames worth reviewing as the player meets them.
    Hold watch(FrontEndPlayer& player, const Moment& moment, const std::string& mapName)
    {
        if (moment.label == morva::LABEL_MENU && !hasKept("title")) {
            const auto* menu = dynamic_cast<const MenuScene*>(moment.scene);
            if (menu != nullptr && menu->getPhase() == MenuScene::PHASE_MENU &&
                menu->getShade() == MenuScene::SHADE_FULL) {
                keep("title");
            }
        }
        if (moment.label == morva::LABEL_STAGE_SELECT && player.mapRestFrames() == kMapWait && !hasKept(mapName)) {
            keep(mapName);
            mapProgress = morva::test::progressText(*progress);
        }
        if (const auto* map = dynamic_cast<const SelectStageScene*>(moment.scene);
            map != nullptr && map->getMode() == SelectStageScene::MODE_PAUSE &&
            map->getPanel()->getState() == PauseSelectPanel::STATE_CHOOSING && !hasKept("map_pause")) {
            keep("map_pause");
        }
        if (const auto* files = dynamic_cast<const FileAccessScene*>(moment.scene); files != nullptr) {
            const bool input = files->getMode() == FileAccessScene::MODE_INPUT;
            if (moment.label == morva::LABEL_SAVE && player.slotWritten() && input && !hasKept("saved")) {
                keep("saved");
            }
            if (moment.label == morva::LABEL_LOAD && input && !hasKept("load")) {
                keep("load");
            }
            if (moment.label == morva::LABEL_LOAD && (files->getMode() & FileAccessScene::MODE_DIALOG) != 0 &&
                files->getDialog()->getState() == SaveConfirmDialog::STATE_CHOOSING && !hasKept("load_dialog")) {
                keep("load_dialog");
            }
        }
        return player(moment);
    }

    std::string mapProgress;
};

// A new game to the stage select, a save into the first slot, back to the
// title menu and its end; then a second start that loads the slot and finds
// the map as it was left.
TEST_F(Journey, ANewGameSavedIntoTheFirstSlotLoadsBackOnTheNextStart)
{
    FrontEndPlayer first;
    first.menuItems = {MenuScene::ITEM_START, MenuScene::ITEM_END};
    first.mapGoals = {MapGoal::Save, MapGoal::Title};
    first.mapWait = kMapWait;
    play([&](const Moment& moment) { return watch(first, moment, "stage_select"); }, kFrameLimit);
    EXPECT_EQ(trace, (std::vector<int>{morva::LABEL_LOGO, morva::LABEL_MENU, morva::LABEL_PROLOGUE,
                                       morva::LABEL_STAGE_SELECT, morva::LABEL_SAVE, morva::LABEL_STAGE_SELECT,
                                       morva::LABEL_MENU}));
    EXPECT_TRUE(run().boxRecorder().records().empty());
    ASSERT_TRUE(std::filesystem::exists(root() / "data" / "morva1.sav"));
    EXPECT_FALSE(std::filesystem::exists(root() / "data" / "morva2.sav"));
    const std::string saved = mapProgress;

    trace.clear();
    mapProgress.clear();
    FrontEndPlayer second;
    second.menuItems = {MenuScene::ITEM_LOAD};
    second.mapGoals = {MapGoal::Stay};
    second.mapWait = kMapWait;
    play(
        [&](const Moment& moment) {
            Hold hold = watch(second, moment, "stage_select_loaded");
            hold.quit = hasKept("stage_select_loaded");
            return hold;
        },
        kFrameLimit);
    EXPECT_EQ(trace, (std::vector<int>{morva::LABEL_LOGO, morva::LABEL_MENU, morva::LABEL_LOAD,
                                       morva::LABEL_STAGE_SELECT}));
    EXPECT_TRUE(run().boxRecorder().records().empty());
    EXPECT_EQ(mapProgress, saved);

    expectGolden("title", kTitleHash);
    expectScreenshot("title", "title");
    expectGolden("stage_select", kStageSelectHash);
    expectGolden("saved", kSavedHash);
    expectGolden("map_pause", kMapPauseHash);
    expectGolden("load", kLoadHash);
    expectGolden("load_dialog", kLoadDialogHash);
    ASSERT_TRUE(hasKept("stage_select_loaded"));
    EXPECT_EQ(kept("stage_select_loaded").hash(), kept("stage_select").hash())
        << "the loaded progress shows the map as it was saved";
}

}  // namespace
