/*
 * Checks that the scene labels used across the program agree with each other. The fixture builds
 * the whole game's scene list, adds it to one scene control and notes the labels in the order they
 * came. The tests compare those labels with the rows of the scene table, look up the labels that
 * adventures, endings, cleared stages, map nodes and menus lead to, and check that the map's nodes
 * lead to action stages. The labels of a cleared stage come from a hand-kept map by class name,
 * and the node ids from pictures generated into the current folder.
 */
#include "action/scene/ActionScene.h"
#include "action/scene/stages/ActionSceneStage1.h"
#include "action/scene/stages/ActionSceneStage2.h"
#include "action/scene/stages/ActionSceneStage3.h"
#include "action/scene/stages/ActionSceneStage4.h"
#include "action/scene/stages/ActionSceneStage5.h"
#include "action/scene/stages/ActionSceneStage5Boss.h"
#include "action/scene/stages/ActionSceneStage6.h"
#include "action/scene/stages/ActionSceneStage6Boss.h"
#include "action/scene/stages/ActionSceneStage6LastBoss.h"
#include "action/scene/stages/ActionSceneStage7.h"
#include "action/scene/stages/ActionSceneStage7Boss.h"
#include "action/scene/stages/ActionSceneStage7Last.h"
#include "action/scene/stages/ActionSceneStageEX2.h"
#include "action/scene/stages/ActionSceneStageEX3.h"
#include "action/scene/stages/ActionSceneStageEX4.h"
#include "action/scene/stages/ActionSceneStageS1.h"
#include "action/scene/stages/NavigateScene.h"
#include "adventure/AdventureScene.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/security/DataFileKey.h"
#include "records/config/SettingData.h"
#include "records/data/PlayerData.h"
#include "shell/ending/EndingScene.h"
#include "game/WholeGame.h"
#include "shell/scene/SceneLabel.h"
#include "shell/scene/SceneTable.h"
#include "shell/stgselect/SelectStageData.h"
#include "shell/stgselect/SelectStageScene.h"
#include "tests/support/DataSetCheck.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ScratchFolder.h"
#include "tools/datagen/DataSet.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using morva::SceneKind;
using morva::SceneRow;
using morva::SceneTable;

namespace {

// Names a row in failure messages, since the tests check many rows in one loop and the label alone
// would not tell which class was meant.
std::string describe(const SceneRow& row)
{
    return "label " + std::to_string(row.label) + " " + row.className;
}

// A null scene and a scene of another class both give false; a class derived from Stage gives
// true. Each instantiation is an ordinary function, so its address can be stored in StageClass.
template <typename Stage>
bool isA(const kolt::dxt::Scene* scene)
{
    return dynamic_cast<const Stage*>(scene) != nullptr;
}

// What the test knows of a stage class: how to tell a scene is of it, and
// the labels it leads to once cleared, every way its clear can go, as the
// class names them.
struct StageClass {
    bool (*isOfClass)(const kolt::dxt::Scene*);
    // Holds every possible target side by side: the tests ask that each is registered, not which
    // one a given clear takes.
    std::vector<int> clearLabels;
};

// Stage appears in no parameter, so the caller has to name it. That one name picks the class check
// that is stored with the labels.
template <typename Stage>
StageClass stageClass(std::vector<int> clearLabels)
{
    return {isA<Stage>, std::move(clearLabels)};
}

// Every stage class by the name the scene table gives it.
const std::map<std::string, StageClass>& stageClasses()
{
    using namespace morva::action;
    // The stages' own constant for the map. The fixed labels checked further down include both
    // this one and LABEL_STAGE_SELECT, so each has to be registered.
    constexpr int SELECT = ActionScene::STAGE_SELECT_LABEL;
    // Built on the first call and kept, so an iterator from one call can be compared with end()
    // from another. The keys must match className letter for letter, namespace included. A new
    // ActionStage row in the scene table needs an entry here, or the two tests that look its class
    // up stop at their ASSERT.
    static const std::map<std::string, StageClass> classes{
        {"morva::action::NavigateScene", stageClass<NavigateScene>({SELECT})},
        {"morva::action::ActionSceneStageS1", stageClass<ActionSceneStageS1>({SELECT})},
        {"morva::action::ActionSceneStageEX2", stageClass<ActionSceneStageEX2>({SELECT, ActionSceneStageEX2::STORY_LABEL})},
        {"morva::action::ActionSceneStageEX3", stageClass<ActionSceneStageEX3>({SELECT, ActionSceneStageEX3::STORY_LABEL})},
        {"morva::action::ActionSceneStageEX4", stageClass<ActionSceneStageEX4>({SELECT, ActionSceneStageEX4::STORY_LABEL})},
        {"morva::action::ActionSceneStage1", stageClass<ActionSceneStage1>({SELECT, ActionSceneStage1::STORY_LABEL})},
        {"morva::action::ActionSceneStage2", stageClass<ActionSceneStage2>({SELECT, ActionSceneStage2::STORY_LABEL})},
        {"morva::action::ActionSceneStage3", stageClass<ActionSceneStage3>({SELECT, ActionSceneStage3::STORY_LABEL})},
        {"morva::action::ActionSceneStage4", stageClass<ActionSceneStage4>({SELECT, ActionSceneStage4::STORY_LABEL})},
        {"morva::action::ActionSceneStage5", stageClass<ActionSceneStage5>({SELECT, ActionSceneStage5::STORY_LABEL})},
        {"morva::action::ActionSceneStage5Boss", stageClass<ActionSceneStage5Boss>({ActionSceneStage5Boss::STORY_LABEL})},
        {"morva::action::ActionSceneStage6", stageClass<ActionSceneStage6>({SELECT, ActionSceneStage6::STORY_LABEL})},
        {"morva::action::ActionSceneStage6Boss", stageClass<ActionSceneStage6Boss>({ActionSceneStage6Boss::STORY_LABEL})},
        {"morva::action::ActionSceneStage6LastBoss",
         stageClass<ActionSceneStage6LastBoss>({ActionSceneStage6LastBoss::STORY_LABEL, ActionSceneStage6LastBoss::TRUE_STORY_LABEL})},
        {"morva::action::ActionSceneStage7", stageClass<ActionSceneStage7>({ActionSceneStage7::STORY_LABEL})},
        {"morva::action::ActionSceneStage7Boss", stageClass<ActionSceneStage7Boss>({ActionSceneStage7Boss::STORY_LABEL})},
        {"morva::action::ActionSceneStage7Last", stageClass<ActionSceneStage7Last>({ActionSceneStage7Last::STORY_LABEL})},
    };
    return classes;
}

// The program's whole scene list, registered with a scene control as the
// game main registers it.
class WholeGameLabels : public morva::test::ScratchFolder {
protected:
    WholeGameLabels()
    {
        // The keys are registered before the scenes are built and before mapNodes() generates and
        // loads its pictures.
        kolt::security::registerDataFileKeys();
        morva::SceneList scenes = game.buildScenes({control, settings, progress});
        for (morva::SceneEntry& entry : scenes) {
            labels.push_back(entry.label);
            // release() gives up the entry's ownership; otherwise the scene would be deleted with
            // the local list while the control still pointed to it.
            control.add(entry.scene.release(), entry.label);
        }
    }

    // Reads the stage-select map's nodes from generated pictures.
    std::vector<int> mapNodes()
    {
        morva::datagen::DataSetOptions options;
        options.systemFont = false;
        // Limits the generated data to the pictures wanted for the map. rfind with position 0 can
        // match only at the start, so it works as a test for a prefix: "image/stage/" must begin
        // the path, while the map picture must match in full.
        options.only = [](std::string_view path) {
            return path.rfind("image/stage/", 0) == 0 || path.rfind("image/icon_", 0) == 0 || path == "image/map.ksf";
        };
        morva::datagen::generateDataSet(".", options);
        // Declared before the map, so the device is still there when the map is destroyed, on an
        // early exit too.
        const auto device = morva::test::makeDevice(headless().graphicsBackend());
        morva::stgselect::SelectStageData map;
        map.create(device.get());
        std::vector<int> ids;
        for (const auto& node : map.getNodes()) {
            // The ids are copied out because the nodes belong to the map, which is destroyed
            // before the function returns.
            ids.push_back(node->id);
        }
        map.destroy();
        return ids;
    }

    // Outlives the scenes, which keep pointers to its makers and records.
    morva::game::WholeGame game;
    morva::config::SettingData settings;
    morva::action::data::PlayerData progress;
    // Members are destroyed in reverse order, so the control goes before the progress, settings
    // and game that its scenes were built with. Keep it declared after them.
    kolt::dxt::SceneControl control;
    // In order of registration and with any duplicates kept, so a comparison with the table shows
    // a swapped, missing or doubled entry.
    std::vector<int> labels;
};

TEST_F(WholeGameLabels, EveryRowIsRegisteredInTheTablesOrderWithTheClassItNames)
{
    std::vector<int> expected;
    for (const SceneRow& row : SceneTable::rows()) {
        expected.push_back(row.label);
    }
    EXPECT_EQ(labels, expected);
    // Asks the control itself, since the list compared above only records what was handed to it.
    ASSERT_EQ(control.getSceneCount(), SceneTable::SCENE_COUNT);
    for (const SceneRow& row : SceneTable::rows()) {
        SCOPED_TRACE(describe(row));
        kolt::dxt::Scene* scene = control.sceneOf(row.label);
        ASSERT_NE(scene, nullptr);
        // Only action stages are checked for their class; for rows of other kinds it is enough
        // that a scene is registered.
        if (row.kind == SceneKind::ActionStage) {
            const auto found = stageClasses().find(row.className);
            ASSERT_NE(found, stageClasses().end());
            EXPECT_TRUE(found->second.isOfClass(scene));
        }
    }
}

// Gathers pairs of who names a label and the label itself, then looks them all up at the end with
// EXPECT, so that one broken link does not hide the next.
TEST_F(WholeGameLabels, EveryLabelAScenesNamesIsRegistered)
{
    std::vector<std::pair<std::string, int>> named;
    for (const SceneRow& row : SceneTable::rows()) {
        const kolt::dxt::Scene* scene = control.sceneOf(row.label);
        // Goes by the scene's real class and not by the row's kind. A null scene fails both casts
        // and adds nothing, which the count further down can notice.
        if (const auto* adventure = dynamic_cast<const kado::adv::AdventureScene*>(scene)) {
            named.emplace_back(describe(row), adventure->getNextSceneCode());
        } else if (const auto* ending = dynamic_cast<const morva::ending::EndingScene*>(scene)) {
            named.emplace_back(describe(row), ending->getNextSceneCode());
        }
        if (row.kind == SceneKind::ActionStage) {
            const auto found = stageClasses().find(row.className);
            ASSERT_NE(found, stageClasses().end()) << describe(row);
            for (int label : found->second.clearLabels) {
                // One entry for each way the clear can go: ActionSceneStage1 adds two, the map's
                // label and its story's.
                named.emplace_back(describe(row) + " cleared", label);
            }
        }
    }
    for (int node : mapNodes()) {
        named.emplace_back("map node " + std::to_string(node), morva::stgselect::SelectStageScene::labelOfNode(node));
    }
    // The title menu's, the map's pause panel's, a completed load's and a
    // stage's pause menu's fixed labels.
    for (int label : std::initializer_list<int>{morva::LABEL_PROLOGUE, morva::LABEL_LOAD, morva::LABEL_CONFIG, morva::LABEL_SAVE,
                      morva::LABEL_MENU, morva::LABEL_STAGE_SELECT, morva::action::ActionScene::STAGE_SELECT_LABEL}) {
        named.emplace_back("fixed", label);
    }
    // Guards against passing on too little: if the casts matched nothing or the map had no nodes,
    // the loop below would still succeed on the labels left. The sum asks for at least 58.
    EXPECT_GE(named.size(), 19u + 2u + 12u + 25u);
    for (const auto& [who, label] : named) {
        EXPECT_NE(control.sceneOf(label), nullptr) << who << " names " << label;
    }
}

TEST_F(WholeGameLabels, TheMapHasTwelveNodesEachLeadingToAStage)
{
    const std::vector<int> nodes = mapNodes();
    // An empty map would pass the loop below without a single check, so the count matters. It is
    // an EXPECT, so the nodes are still checked when the number is wrong.
    EXPECT_EQ(nodes.size(), 12u);
    for (int node : nodes) {
        // A node's id is not a scene label itself; labelOfNode turns it into one, and the table
        // then tells which kind of scene it leads to.
        const SceneRow* row = SceneTable::find(morva::stgselect::SelectStageScene::labelOfNode(node));
        ASSERT_NE(row, nullptr) << "node " << node;
        EXPECT_EQ(row->kind, SceneKind::ActionStage) << "node " << node;
    }
}

}  // namespace
