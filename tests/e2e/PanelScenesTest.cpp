#include "action/scene/ActionScene.h"
#include "shell/config/ConfigScene.h"
#include "shell/menu/MenuScene.h"
#include "shell/save/FileAccessScene.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/FrontEndPlayer.h"
#include "tests/e2e/common/GameRun.h"
#include "tools/runner/StageRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using morva::config::ConfigScene;
using morva::menu::MenuScene;
using morva::save::FileAccessScene;
using morva::test::FrontEndPlayer;
using morva::test::Hold;
using morva::test::Moment;
using MapGoal = morva::test::FrontEndPlayer::MapGoal;

namespace {

// The frames a person reviews (tests/e2e/golden/<name>.png); the title, the
// save and the load are the journey's.
constexpr uint64_t kConfigHash = 0x839160879bdc2671;
constexpr uint64_t kTitleHash = 0x2eb0d49c23bda2e2;
constexpr uint64_t kSavedHash = 0xa593e672d917d9ae;
constexpr uint64_t kLoadHash = 0x3702e86b3a14b031;

constexpr int kMapWait = 60;
constexpr int kFrameLimit = 6000;

// Keeps, once a start, the first frame the config and the load take input
// on, the save's once it has written its slot, and the title menu's at rest
// on its `titleVisit`th showing; each under its name followed by `path`.
class PanelScenes : public morva::test::GameRun {
protected:
    PanelScenes() { drawFrames = true; }

    Hold watch(FrontEndPlayer& player, const Moment& moment)
    {
        if (const auto* menu = dynamic_cast<const MenuScene*>(moment.scene); menu != nullptr) {
            menuVisits += moment.sceneFrames == 0 ? 1 : 0;
            if (menuVisits == titleVisit && menu->getPhase() == MenuScene::PHASE_MENU &&
                menu->getShade() == MenuScene::SHADE_FULL) {
                keepOnce("title");
            }
        }
        if (const auto* files = dynamic_cast<const FileAccessScene*>(moment.scene);
            files != nullptr && files->getMode() == FileAccessScene::MODE_INPUT) {
            if (moment.label == morva::LABEL_LOAD) {
                keepOnce("load");
            } else if (player.slotWritten()) {
                keepOnce("saved");
            }
        }
        if (const auto* config = dynamic_cast<const ConfigScene*>(moment.scene);
            config != nullptr && config->getMode() == ConfigScene::MODE_MAIN) {
            keepOnce("config");
        }
        return player(moment);
    }

    void keepOnce(const std::string& name)
    {
        if (!hasKept(name + path)) {
            keep(name + path);
        }
    }

    int menuVisits = 0;
    int titleVisit = 1;
    std::string path;
};

TEST_F(PanelScenes, TheConfigOpensFromTheTitleMenuOnItsGoldenFrame)
{
    FrontEndPlayer player;
    player.menuItems = {MenuScene::ITEM_CONFIG, MenuScene::ITEM_END};
    play([&](const Moment& moment) { return watch(player, moment); }, kFrameLimit);
    EXPECT_EQ(trace, (std::vector<int>{morva::LABEL_LOGO, morva::LABEL_MENU, morva::LABEL_CONFIG,
                                       morva::LABEL_MENU}));
    EXPECT_TRUE(boxes().empty());
    expectGolden("title", kTitleHash);
    expectGolden("config", kConfigHash);
}

// A stage draws its objects centred; the map it leads back to, and every
// scene the map's pause panel opens after it, draw as from the title menu.
TEST_F(PanelScenes, AfterAStageEveryPanelEntryDrawsAsFromTheTitleMenu)
{
    path = "_from_map";
    titleVisit = 2;
    FrontEndPlayer player;
    player.menuItems = {MenuScene::ITEM_START, MenuScene::ITEM_END};
    player.mapGoals = {MapGoal::EnterStage, MapGoal::Config, MapGoal::Save, MapGoal::Load, MapGoal::Title};
    player.mapWait = kMapWait;
    morva::runner::StageRunner runner;
    player.other = [&](const Moment& moment) {
        const auto* stage = dynamic_cast<const morva::action::ActionScene*>(moment.scene);
        return stage != nullptr ? runner(*stage) : Hold{};
    };
    play([&](const Moment& moment) { return watch(player, moment); }, kFrameLimit);
    EXPECT_EQ(trace, (std::vector<int>{morva::LABEL_LOGO, morva::LABEL_MENU, morva::LABEL_PROLOGUE,
                                       morva::LABEL_STAGE_SELECT, morva::LABEL_TRAINING, morva::LABEL_STAGE_SELECT,
                                       morva::LABEL_CONFIG, morva::LABEL_STAGE_SELECT, morva::LABEL_SAVE,
                                       morva::LABEL_STAGE_SELECT, morva::LABEL_LOAD, morva::LABEL_STAGE_SELECT,
                                       morva::LABEL_MENU}));
    EXPECT_TRUE(boxes().empty());
    expectGolden("config" + path, "config", kConfigHash);
    expectGolden("saved" + path, "saved", kSavedHash);
    expectGolden("load" + path, "load", kLoadHash);
    expectGolden("title" + path, "title", kTitleHash);
}

}  // namespace
