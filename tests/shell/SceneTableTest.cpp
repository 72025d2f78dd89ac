#include "adventure/AdventureScene.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/scene/LogoScene.h"
#include "shell/GameMain.h"
#include "shell/config/ConfigScene.h"
#include "shell/config/SettingData.h"
#include "shell/data/PlayerData.h"
#include "shell/ending/EndingScene.h"
#include "shell/menu/MenuScene.h"
#include "shell/scene/SceneLabel.h"
#include "shell/scene/SceneTable.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <iostream>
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

TEST(SceneTable, HoldsFortyFourScenesUnderUniqueLabelsWithTheUnusedLabelsLeftOut)
{
    const auto rows = SceneTable::rows();
    ASSERT_EQ(rows.size(), 44u);
    std::set<int> labels;
    for (const SceneRow& row : rows) {
        EXPECT_TRUE(labels.insert(row.label).second) << "label " << row.label << " twice";
    }
    std::set<int> expected{0, 1, 2, 3, 7, 8, 9, 13};
    for (int label = 15; label <= 38; ++label) {
        expected.insert(label);
    }
    for (int label = 41; label <= 52; ++label) {
        expected.insert(label);
    }
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(rows[0].label, morva::LABEL_LOGO) << "shown first";
    EXPECT_EQ(rows[0].nextLabel, morva::NEXT_IN_ORDER);
    EXPECT_EQ(rows[1].label, morva::LABEL_MENU) << "follows the logo";
}

TEST(SceneTable, EveryLabelASceneNamesIsInTheTable)
{
    for (const SceneRow& row : SceneTable::rows()) {
        if (row.nextLabel >= 0) {
            EXPECT_NE(SceneTable::find(row.nextLabel), nullptr) << describe(row) << " leads to " << row.nextLabel;
        }
    }
    // The labels the title menu, the frame loop and the epilogues name.
    for (int label : {morva::LABEL_LOGO, morva::LABEL_MENU, morva::LABEL_SAVE, morva::LABEL_LOAD, morva::LABEL_CONFIG,
                      morva::LABEL_PROLOGUE, morva::LABEL_STAGE_SELECT}) {
        EXPECT_NE(SceneTable::find(label), nullptr) << label;
    }
    EXPECT_EQ(SceneTable::find(4), nullptr);
    EXPECT_EQ(SceneTable::find(morva::LABEL_PLACEHOLDER), nullptr);
}

// What each kind of row must carry to build its scene.
TEST(SceneTable, EveryRowCarriesWhatItsSceneIsMadeWith)
{
    int adventures = 0, endings = 0, stages = 0;
    for (const SceneRow& row : SceneTable::rows()) {
        SCOPED_TRACE(describe(row));
        switch (row.kind) {
        case SceneKind::Adventure:
            ++adventures;
            ASSERT_NE(row.file, nullptr);
            EXPECT_EQ(std::u16string(row.file).rfind(u"script\\", 0), 0u);
            ASSERT_NE(row.talkArea, nullptr);
            EXPECT_GE(row.nextLabel, 0);
            EXPECT_STREQ(row.className, "kado::adv::AdventureScene");
            break;
        case SceneKind::Ending:
            ++endings;
            ASSERT_NE(row.file, nullptr);
            EXPECT_GE(row.nextLabel, 0);
            break;
        case SceneKind::ActionStage:
            ++stages;
            ASSERT_NE(row.file, nullptr);
            ASSERT_NE(row.board, nullptr);
            EXPECT_EQ(row.nextLabel, morva::NEXT_SET_BY_SCENE);
            break;
        default:
            EXPECT_EQ(row.file, nullptr);
            break;
        }
    }
    EXPECT_EQ(adventures, 19);
    EXPECT_EQ(endings, 2);
    EXPECT_EQ(stages, 17) << "sixteen stages and the training stage";
    EXPECT_EQ(std::u16string(SceneTable::find(morva::LABEL_PROLOGUE)->talkArea), u"image\\talk_area.kte");
    EXPECT_EQ(std::u16string(SceneTable::find(morva::LABEL_RENIS_AFTER)->talkArea), u"image/talk_area.kte");
}

class GameScenes : public morva::test::ScratchFolder {
protected:
    GameScenes() : scenes(morva::gameScenes({control, settings, progress})) {}

    kolt::dxt::SceneControl control;
    morva::config::SettingData settings;
    morva::action::data::PlayerData progress;
    morva::SceneList scenes;
};

bool playsItsRow(const kolt::dxt::Scene* scene, const SceneRow& row)
{
    switch (row.kind) {
    case SceneKind::Logo:
        return dynamic_cast<const kolt::dxt::scene::LogoScene*>(scene) != nullptr;
    case SceneKind::TitleMenu:
        return dynamic_cast<const morva::menu::MenuScene*>(scene) != nullptr;
    case SceneKind::Config:
        return dynamic_cast<const morva::config::ConfigScene*>(scene) != nullptr;
    case SceneKind::Adventure: {
        const auto* adventure = dynamic_cast<const kado::adv::AdventureScene*>(scene);
        return adventure != nullptr && adventure->getNextSceneCode() == row.nextLabel;
    }
    case SceneKind::Ending: {
        const auto* ending = dynamic_cast<const morva::ending::EndingScene*>(scene);
        return ending != nullptr && ending->getNextSceneCode() == row.nextLabel &&
               ending->getFolder() == kolt::KString(row.file);
    }
    default:
        // Another scene class has landed; the check here is to grow with it.
        return scene != nullptr;
    }
}

TEST_F(GameScenes, AreRegisteredInTheTablesOrderUnderTheirLabels)
{
    const auto rows = SceneTable::rows();
    size_t at = 0;
    for (const morva::SceneEntry& entry : scenes) {
        while (at < rows.size() && rows[at].label != entry.label) {
            ++at;
        }
        ASSERT_LT(at, rows.size()) << "label " << entry.label << " out of the table's order";
        EXPECT_TRUE(playsItsRow(entry.scene.get(), rows[at])) << describe(rows[at]);
    }
    std::set<SceneKind> kinds;
    for (const morva::SceneEntry& entry : scenes) {
        kinds.insert(SceneTable::find(entry.label)->kind);
    }
    for (SceneKind built : {SceneKind::Logo, SceneKind::TitleMenu, SceneKind::Config, SceneKind::Adventure,
                            SceneKind::Ending}) {
        EXPECT_TRUE(kinds.count(built)) << static_cast<int>(built);
    }
}

// The shell's own list leaves out the action stages, which the game library
// makes (tests/game checks the whole list), and nothing else.
TEST_F(GameScenes, ListTheRowsStillMissingASceneClass)
{
    std::set<int> registered;
    for (const morva::SceneEntry& entry : scenes) {
        registered.insert(entry.label);
    }
    std::vector<std::string> missing;
    for (const SceneRow& row : SceneTable::rows()) {
        if (!registered.count(row.label)) {
            missing.push_back(describe(row));
            EXPECT_EQ(row.kind, SceneKind::ActionStage) << describe(row);
        }
    }
    std::string list;
    for (const std::string& row : missing) {
        list += (list.empty() ? "" : "; ") + row;
    }
    RecordProperty("missing", list);
    std::cout << missing.size() << " of 44 scenes are left to the game library: " << list << "\n";
    EXPECT_EQ(registered.size() + missing.size(), 44u);
}

}  // namespace
