/*
 * Drives the stage select scene one update at a time and checks which scene it asks for next, how
 * many frames that takes and what it leaves in the player's progress. The StageSelect fixture
 * builds the scene, feeds it button sets through PushedInput and counts frames until its state is
 * no longer SCENE_STAY. Its tests set up progress first, then call enter() and reachChoosing(),
 * and only then push buttons. Two tests stand apart from that path: one checks the node-to-label
 * table, the other the scene's registration in the game.
 */
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/event/InputInterface.h"
#include "records/config/SettingData.h"
#include "records/data/PlayerData.h"
#include "shell/GameMain.h"
#include "shell/scene/SceneLabel.h"
#include "shell/stgselect/PauseSelectPanel.h"
#include "shell/stgselect/SelectStageData.h"
#include "shell/stgselect/SelectStageScene.h"
#include "tests/shell/FrontEndPictures.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

using morva::action::data::PlayerData;
using morva::stgselect::PauseSelectPanel;
using morva::stgselect::SelectStageScene;
namespace event = kolt::dxt::event;

constexpr int kAttack = 0x10;
constexpr int kJump = 0x20;
constexpr int kPause = 0x400;

// Reports a button as pushed exactly while it is in the set. poll() and update() do nothing, so
// the set stays as it is until the next frame() replaces it.
class PushedInput : public event::InputInterface {
public:
    void setRepeat(int, int, int, int, int) override {}
    bool setup(platform::InputDevices*, platform::Window*) override { return true; }
    int poll() override { return 0; }
    event::ButtonState getState(int button) override
    {
        return pushed.count(button) != 0 ? event::BUTTON_PUSHED : event::BUTTON_NONE;
    }
    void update() override {}
    std::set<int> pushed;
};

class StageSelectRegistration : public morva::test::ScratchFolder {};

TEST(NodeLabels, EveryNodeLeadsToItsStage)
{
    const std::pair<int, int> table[] = {{0, 13},  {1, 15},   {2, 16},   {3, 17},   {4, 18},   {5, 19},  {6, 21},
                                         {7, 44},  {101, 32}, {102, 33}, {103, 35}, {104, 37}, {8, -1}, {-1, -1}};
    for (const auto& [node, label] : table) {
        EXPECT_EQ(SelectStageScene::labelOfNode(node), label) << "node " << node;
    }
}

TEST_F(StageSelectRegistration, TheGameRegistersTheMapUnderItsLabel)
{
    kolt::dxt::SceneControl control;
    morva::config::SettingData settings;
    PlayerData progress;
    const morva::SceneList scenes = morva::gameScenes({control, settings, progress});
    const auto entry = std::find_if(scenes.begin(), scenes.end(),
                                    [](const auto& e) { return e.label == morva::LABEL_STAGE_SELECT; });
    ASSERT_NE(entry, scenes.end());
    EXPECT_NE(dynamic_cast<SelectStageScene*>(entry->scene.get()), nullptr);
}

class StageSelect : public morva::test::FrontEndPictures {
protected:
    // Changes to progress belong before this call, since the node the cursor starts on follows
    // from NowStage and the stage flags.
    void enter()
    {
        writeStageSelectPictures();
        settings = std::make_unique<morva::config::SettingData>();
        scene = std::make_unique<SelectStageScene>(&control, settings.get(), &progress);
        scene->release();
        scene->init();
        scene->setKeys(&input);
        ASSERT_TRUE(scene->create(nullptr, device()));
    }

    // A push lasts one frame: each call replaces the set, so frame() with no argument releases
    // everything.
    void frame(std::set<int> pushed = {})
    {
        input.pushed = std::move(pushed);
        scene->update(&input);
    }

    // Frames until the scene asks to leave; -1 past the limit.
    int framesToLeave(int limit = 100)
    {
        // The state is read after the update and counting starts at 1, so the result includes the
        // frame that asks to leave.
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (scene->getState() != kolt::dxt::SCENE_STAY) {
                return i;
            }
        }
        return -1;
    }

    void reachChoosing()
    {
        // Pins the length of the entry from both sides: after 86 frames the scene is still placing
        // the cursor, and the 87th makes it ready for a choice.
        for (int i = 0; i < 86; ++i) {
            frame();
        }
        ASSERT_EQ(scene->getMode(), SelectStageScene::MODE_PLACE_CURSOR);
        frame();
        ASSERT_EQ(scene->getMode(), SelectStageScene::MODE_CHOOSING);
    }

    kolt::dxt::SceneControl control;
    std::unique_ptr<morva::config::SettingData> settings;
    PlayerData progress;
    PushedInput input;
    // Declared last so that it is destroyed first, while the control, settings, progress and input
    // it was given pointers to still exist.
    std::unique_ptr<SelectStageScene> scene;
};

TEST_F(StageSelect, ANewGameChoosesTheTraining)
{
    enter();
    reachChoosing();
    EXPECT_EQ(scene->getData()->getCurrent()->id, 0);
    frame({kAttack});
    EXPECT_EQ(scene->getMode(), SelectStageScene::MODE_FADE_OUT);
    EXPECT_EQ(framesToLeave(), 26);
    EXPECT_EQ(scene->getState(), kolt::dxt::SCENE_CALL);
    EXPECT_EQ(scene->getNextLabel(), 13);
    EXPECT_TRUE(control.isReleaseSounds()) << "a stage starts its own music";
}

TEST_F(StageSelect, TheCursorStartsOnTheSavedNodeAndLeavingRemembersTheNodeReached)
{
    // With these flags set, saved node 1 is accepted as the start. One push to the right reaches
    // node 2, whose label is 16.
    progress.Stage1 = progress.Stage2 = true;
    progress.NowStage = 1;
    enter();
    reachChoosing();
    EXPECT_EQ(scene->getData()->getCurrent()->id, 1);
    frame({event::BUTTON_RIGHT});
    frame({kAttack});
    framesToLeave();
    EXPECT_EQ(scene->getNextLabel(), 16);
    EXPECT_EQ(progress.NowStage, 2);
}

TEST_F(StageSelect, AClosedSavedNodeFallsBackToTheTraining)
{
    // No stage flag is set, so node 5 is not open and node 0 takes its place.
    progress.NowStage = 5;
    enter();
    reachChoosing();
    EXPECT_EQ(scene->getData()->getCurrent()->id, 0);
}

TEST_F(StageSelect, PauseAndAttackTogetherOpenThePanelAndChooseNothing)
{
    enter();
    reachChoosing();
    // Both buttons arrive in the same update, which fixes their priority: pause wins and the
    // request stays at -1.
    frame({kPause, kAttack});
    EXPECT_EQ(scene->getMode(), SelectStageScene::MODE_PAUSE);
    EXPECT_EQ(scene->getPanel()->getState(), PauseSelectPanel::STATE_OPENING);
    EXPECT_EQ(scene->getRequest(), -1);
}

TEST_F(StageSelect, JumpClosesThePanelBackToChoosing)
{
    enter();
    reachChoosing();
    frame({kPause});
    for (int i = 0; i < 11; ++i) {
        frame();
    }
    ASSERT_EQ(scene->getPanel()->getState(), PauseSelectPanel::STATE_CHOOSING);
    frame({kJump});
    // Ten frames after the jump the scene is still paused and the eleventh hands control back, so
    // a closing one frame shorter or longer fails.
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    EXPECT_EQ(scene->getMode(), SelectStageScene::MODE_PAUSE);
    frame();
    EXPECT_EQ(scene->getMode(), SelectStageScene::MODE_CHOOSING);
}

struct PanelCase {
    const char* name;
    // Pushes down from the entry the panel opens on; a negative count means pushes up, so -1 is
    // one up.
    int downs;
    int label;
};

class PanelEntries : public StageSelect, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelEntries, LeadToTheirScenesKeepingTheSounds)
{
    enter();
    reachChoosing();
    frame({kPause});
    for (int i = 0; i < 11; ++i) {
        frame();
    }
    const int moves = GetParam().downs;
    for (int i = 0; i < std::abs(moves); ++i) {
        frame({moves > 0 ? event::BUTTON_DOWN : event::BUTTON_UP});
    }
    frame({kAttack});
    // The fade begins on the last of these frames, which is why framesToLeave() then counts the
    // same 26 as for a stage.
    for (int i = 0; i < 11; ++i) {
        frame();
    }
    ASSERT_EQ(scene->getMode(), SelectStageScene::MODE_FADE_OUT);
    // Choosing a stage sets this flag; the panel's entries must leave it clear so that the sounds
    // carry on.
    EXPECT_FALSE(control.isReleaseSounds());
    EXPECT_EQ(framesToLeave(), 26);
    EXPECT_EQ(scene->getNextLabel(), GetParam().label);
    EXPECT_EQ(progress.NowStage, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, PanelEntries,
                         ::testing::Values(PanelCase{"save", 1, morva::LABEL_SAVE}, PanelCase{"load", 2, morva::LABEL_LOAD},
                                           PanelCase{"config", 3, morva::LABEL_CONFIG},
                                           PanelCase{"title_up_from_close", -1, morva::LABEL_MENU}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
