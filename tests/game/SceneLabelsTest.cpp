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
#include "shell/config/SettingData.h"
#include "shell/data/PlayerData.h"
#include "shell/ending/EndingScene.h"
#include "shell/game/WholeGame.h"
#include "shell/scene/SceneLabel.h"
#include "shell/scene/SceneTable.h"
#include "shell/stgselect/SelectStageData.h"
#include "shell/stgselect/SelectStageScene.h"
#include "tests/support/DataSetCheck.h"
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

std::string describe(const SceneRow& row)
{
    return "label " + std::to_string(row.label) + " " + row.className;
}

// The labels each stage class leads to once cleared, every way its clear
// can go, as the classes name them.
const std::map<std::string, std::vector<int>>& clearLabels()
{
    constexpr int SELECT = morva::action::ActionScene::STAGE_SELECT_LABEL;
    static const std::map<std::string, std::vector<int>> labels{
        {"morva::action::NavigateScene", {SELECT}},
        {"morva::action::ActionSceneStageS1", {SELECT}},
        {"morva::action::ActionSceneStageEX2", {SELECT, morva::action::ActionSceneStageEX2::STORY_LABEL}},
        {"morva::action::ActionSceneStageEX3", {SELECT, morva::action::ActionSceneStageEX3::STORY_LABEL}},
        {"morva::action::ActionSceneStageEX4", {SELECT, morva::action::ActionSceneStageEX4::STORY_LABEL}},
        {"morva::action::ActionSceneStage1", {SELECT, morva::action::ActionSceneStage1::STORY_LABEL}},
        {"morva::action::ActionSceneStage2", {SELECT, morva::action::ActionSceneStage2::STORY_LABEL}},
        {"morva::action::ActionSceneStage3", {SELECT, morva::action::ActionSceneStage3::STORY_LABEL}},
        {"morva::action::ActionSceneStage4", {SELECT, morva::action::ActionSceneStage4::STORY_LABEL}},
        {"morva::action::ActionSceneStage5", {SELECT, morva::action::ActionSceneStage5::STORY_LABEL}},
        {"morva::action::ActionSceneStage5Boss", {morva::action::ActionSceneStage5Boss::STORY_LABEL}},
        {"morva::action::ActionSceneStage6", {SELECT, morva::action::ActionSceneStage6::STORY_LABEL}},
        {"morva::action::ActionSceneStage6Boss", {morva::action::ActionSceneStage6Boss::STORY_LABEL}},
        {"morva::action::ActionSceneStage6LastBoss",
         {morva::action::ActionSceneStage6LastBoss::STORY_LABEL, morva::action::ActionSceneStage6LastBoss::TRUE_STORY_LABEL}},
        {"morva::action::ActionSceneStage7", {morva::action::ActionSceneStage7::STORY_LABEL}},
        {"morva::action::ActionSceneStage7Boss", {morva::action::ActionSceneStage7Boss::STORY_LABEL}},
        {"morva::action::ActionSceneStage7Last", {morva::action::ActionSceneStage7Last::STORY_LABEL}},
    };
    return labels;
}

template <typename Stage>
bool isA(const kolt::dxt::Scene* scene)
{
    return dynamic_cast<const Stage*>(scene) != nullptr;
}

// Whether a scene is of the stage class the table names.
const std::map<std::string, bool (*)(const kolt::dxt::Scene*)>& classChecks()
{
    static const std::map<std::string, bool (*)(const kolt::dxt::Scene*)> checks{
        {"morva::action::NavigateScene", isA<morva::action::NavigateScene>},
        {"morva::action::ActionSceneStageS1", isA<morva::action::ActionSceneStageS1>},
        {"morva::action::ActionSceneStageEX2", isA<morva::action::ActionSceneStageEX2>},
        {"morva::action::ActionSceneStageEX3", isA<morva::action::ActionSceneStageEX3>},
        {"morva::action::ActionSceneStageEX4", isA<morva::action::ActionSceneStageEX4>},
        {"morva::action::ActionSceneStage1", isA<morva::action::ActionSceneStage1>},
        {"morva::action::ActionSceneStage2", isA<morva::action::ActionSceneStage2>},
        {"morva::action::ActionSceneStage3", isA<morva::action::ActionSceneStage3>},
        {"morva::action::ActionSceneStage4", isA<morva::action::ActionSceneStage4>},
        {"morva::action::ActionSceneStage5", isA<morva::action::ActionSceneStage5>},
        {"morva::action::ActionSceneStage5Boss", isA<morva::action::ActionSceneStage5Boss>},
        {"morva::action::ActionSceneStage6", isA<morva::action::ActionSceneStage6>},
        {"morva::action::ActionSceneStage6Boss", isA<morva::action::ActionSceneStage6Boss>},
        {"morva::action::ActionSceneStage6LastBoss", isA<morva::action::ActionSceneStage6LastBoss>},
        {"morva::action::ActionSceneStage7", isA<morva::action::ActionSceneStage7>},
        {"morva::action::ActionSceneStage7Boss", isA<morva::action::ActionSceneStage7Boss>},
        {"morva::action::ActionSceneStage7Last", isA<morva::action::ActionSceneStage7Last>},
    };
    return checks;
}

// The program's whole scene list, registered with a scene control as the
// game main registers it.
class WholeGameLabels : public morva::test::ScratchFolder {
protected:
    WholeGameLabels()
    {
        kolt::security::registerDataFileKeys();
        morva::SceneList scenes = game.buildScenes({control, settings, progress});
        for (morva::SceneEntry& entry : scenes) {
            labels.push_back(entry.label);
            control.add(entry.scene.release(), entry.label);
        }
    }

    // Reads the stage-select map's nodes from generated pictures.
    std::vector<int> mapNodes()
    {
        morva::datagen::DataSetOptions options;
        options.systemFont = false;
        options.only = [](std::string_view path) {
            return path.rfind("image/stage/", 0) == 0 || path.rfind("image/icon_", 0) == 0 || path == "image/map.ksf";
        };
        morva::datagen::generateDataSet(".", options);
        const auto device = morva::test::makeDevice(headless().graphicsBackend());
        morva::stgselect::SelectStageData map;
        map.create(device.get());
        std::vector<int> ids;
        for (const auto& node : map.getNodes()) {
            ids.push_back(node->id);
        }
        map.destroy();
        return ids;
    }

    // Outlives the scenes, which keep pointers to its makers and records.
    morva::game::WholeGame game;
    morva::config::SettingData settings;
    morva::action::data::PlayerData progress;
    kolt::dxt::SceneControl control;
    std::vector<int> labels;
};

TEST_F(WholeGameLabels, EveryRowIsRegisteredInTheTablesOrderWithTheClassItNames)
{
    std::vector<int> expected;
    for (const SceneRow& row : SceneTable::rows()) {
        expected.push_back(row.label);
    }
    EXPECT_EQ(labels, expected);
    ASSERT_EQ(control.getSceneCount(), SceneTable::SCENE_COUNT);
    for (const SceneRow& row : SceneTable::rows()) {
        SCOPED_TRACE(describe(row));
        kolt::dxt::Scene* scene = control.sceneOf(row.label);
        ASSERT_NE(scene, nullptr);
        if (row.kind == SceneKind::ActionStage) {
            const auto check = classChecks().find(row.className);
            ASSERT_NE(check, classChecks().end());
            EXPECT_TRUE(check->second(scene));
        }
    }
}

TEST_F(WholeGameLabels, EveryLabelAScenesNamesIsRegistered)
{
    std::vector<std::pair<std::string, int>> named;
    for (const SceneRow& row : SceneTable::rows()) {
        const kolt::dxt::Scene* scene = control.sceneOf(row.label);
        if (const auto* adventure = dynamic_cast<const kado::adv::AdventureScene*>(scene)) {
            named.emplace_back(describe(row), adventure->getNextSceneCode());
        } else if (const auto* ending = dynamic_cast<const morva::ending::EndingScene*>(scene)) {
            named.emplace_back(describe(row), ending->getNextSceneCode());
        }
        if (row.kind == SceneKind::ActionStage) {
            const auto found = clearLabels().find(row.className);
            ASSERT_NE(found, clearLabels().end()) << describe(row);
            for (int label : found->second) {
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
    EXPECT_GE(named.size(), 19u + 2u + 12u + 25u);
    for (const auto& [who, label] : named) {
        EXPECT_NE(control.sceneOf(label), nullptr) << who << " names " << label;
    }
}

TEST_F(WholeGameLabels, TheMapHasTwelveNodesEachLeadingToAStage)
{
    const std::vector<int> nodes = mapNodes();
    EXPECT_EQ(nodes.size(), 12u);
    for (int node : nodes) {
        const SceneRow* row = SceneTable::find(morva::stgselect::SelectStageScene::labelOfNode(node));
        ASSERT_NE(row, nullptr) << "node " << node;
        EXPECT_EQ(row->kind, SceneKind::ActionStage) << "node " << node;
    }
}

}  // namespace
