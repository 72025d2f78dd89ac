/*
 * Holds the scene table to a second, hand-written copy of the game's story flow and to rules its
 * rows must keep among themselves. The table tests read SceneTable directly: order, labels, links
 * between scenes, and the files each kind needs. The GameScenes tests then build the shell's real
 * scene list and match each entry back to its row by label. A change to the table therefore has to
 * be made in the expected rows as well and, when rows are added or removed, in the label sets and
 * the counts by kind.
 */
#include "adventure/AdventureScene.h"
#include "classlib/dxt/SceneControl.h"
#include "classlib/dxt/scene/LogoScene.h"
#include "records/config/SettingData.h"
#include "records/data/PlayerData.h"
#include "shell/GameMain.h"
#include "shell/config/ConfigScene.h"
#include "shell/ending/EndingScene.h"
#include "shell/menu/MenuScene.h"
#include "shell/save/LoadScene.h"
#include "shell/save/SaveScene.h"
#include "shell/scene/SceneLabel.h"
#include "shell/scene/SceneTable.h"
#include "shell/stgselect/SelectStageScene.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

using morva::SceneKind;
using morva::SceneRow;
using morva::SceneTable;

namespace {

// Label plus class, because many rows share AdventureScene and the class alone would not tell
// which row failed.
std::string describe(const SceneRow& row)
{
    return "label " + std::to_string(row.label) + " " + row.className;
}

// The game's story flow, row by row in registration order: the label, the
// class, the files (the stage list or script or folder, then the sign
// board) and where the scene leads. Written out here so that an edit of the
// table shows up as the row it changed.
struct ExpectedRow {
    int label;
    const char* className;
    // Null where the row names no file; orNone() turns that into text for the comparison.
    const char16_t* file;
    const char16_t* board;
    int nextLabel;
};

// Short names for the two special values of nextLabel: one for going on in registration order, as
// the logo does to the menu, the other for scenes that set the next label themselves.
constexpr int IN_ORDER = morva::NEXT_IN_ORDER;
constexpr int BY_SCENE = morva::NEXT_SET_BY_SCENE;

// clang-format off
constexpr ExpectedRow kGameRows[] = {
        {0, "kolt::dxt::scene::LogoScene", nullptr, nullptr, IN_ORDER},
        {1, "morva::menu::MenuScene", nullptr, nullptr, BY_SCENE},
        {2, "morva::save::SaveScene", nullptr, nullptr, BY_SCENE},
        {3, "morva::save::LoadScene", nullptr, nullptr, BY_SCENE},
        {7, "morva::config::ConfigScene", nullptr, nullptr, BY_SCENE},
        {8, "kado::adv::AdventureScene", u"script\\00.prologue.dat", nullptr, 9},
        {9, "morva::stgselect::SelectStageScene", nullptr, nullptr, BY_SCENE},
        {13, "morva::action::NavigateScene", u"data\\stage_navi.dat", u"data\\stage_navi_board.dat", BY_SCENE},
        {32, "morva::action::ActionSceneStageS1", u"data\\stageS1.dat", u"data\\stageS1_board.dat", BY_SCENE},
        {33, "morva::action::ActionSceneStageEX2", u"data\\stageEX1.dat", u"data\\empty.dat", BY_SCENE},
        {35, "morva::action::ActionSceneStageEX3", u"data\\stageEX3.dat", u"data\\empty.dat", BY_SCENE},
        {37, "morva::action::ActionSceneStageEX4", u"data\\stageEX4.dat", u"data\\empty.dat", BY_SCENE},
        {15, "morva::action::ActionSceneStage1", u"data\\stage1.dat", u"data\\stage1_board.dat", BY_SCENE},
        {16, "morva::action::ActionSceneStage2", u"data\\stage2.dat", u"data\\stage2_board.dat", BY_SCENE},
        {17, "morva::action::ActionSceneStage3", u"data\\stage3.dat", u"data\\stage3_board.dat", BY_SCENE},
        {18, "morva::action::ActionSceneStage4", u"data\\stage4.dat", u"data\\stage4_board.dat", BY_SCENE},
        {19, "morva::action::ActionSceneStage5", u"data\\stage5.dat", u"data\\stage5_board.dat", BY_SCENE},
        {20, "morva::action::ActionSceneStage5Boss", u"data\\stage5_boss.dat", u"data\\stage5_board.dat", BY_SCENE},
        {21, "morva::action::ActionSceneStage6", u"data\\stage6.dat", u"data\\stage6_board.dat", BY_SCENE},
        {22, "morva::action::ActionSceneStage6Boss", u"data\\stage6_boss.dat", u"data\\stage6_board.dat", BY_SCENE},
        {23, "morva::action::ActionSceneStage6LastBoss", u"data\\stage6_last.dat", u"data\\stage6_board.dat", BY_SCENE},
        {24, "kado::adv::AdventureScene", u"script\\01.renis_after.dat", nullptr, 9},
        {25, "kado::adv::AdventureScene", u"script\\02.melfy-milfy.dat", nullptr, 9},
        {26, "kado::adv::AdventureScene", u"script\\03.irene_after.dat", nullptr, 9},
        {27, "kado::adv::AdventureScene", u"script\\04.blood_after.dat", nullptr, 9},
        {28, "kado::adv::AdventureScene", u"script\\05.berferm_before.dat", nullptr, 20},
        {29, "kado::adv::AdventureScene", u"script\\05.berferm_after.dat", nullptr, 9},
        {30, "kado::adv::AdventureScene", u"script\\06-1.arfild_before.dat", nullptr, 22},
        {31, "kado::adv::AdventureScene", u"script\\06-2.arfild_true_before.dat", nullptr, 23},
        {41, "kado::adv::AdventureScene", u"script\\ED_normal.dat", nullptr, 42},
        {42, "morva::ending::EndingScene", u"image\\ED\\normal", nullptr, 43},
        {43, "kado::adv::AdventureScene", u"script\\ED_normal_epilogue.dat", nullptr, 0},
        {34, "kado::adv::AdventureScene", u"script\\ex1.omoide.dat", nullptr, 9},
        {36, "kado::adv::AdventureScene", u"script\\ex2.omoide.dat", nullptr, 9},
        {38, "kado::adv::AdventureScene", u"script\\ex3.omoide.dat", nullptr, 9},
        {45, "kado::adv::AdventureScene", u"script\\07-1.start_true.dat", nullptr, 9},
        {44, "morva::action::ActionSceneStage7", u"data\\stage7.dat", u"data\\empty_board.dat", BY_SCENE},
        {46, "kado::adv::AdventureScene", u"script\\07-2.kurokaren_before.dat", nullptr, 47},
        {47, "morva::action::ActionSceneStage7Boss", u"data\\stage7_boss.dat", u"data\\empty_board.dat", BY_SCENE},
        {48, "kado::adv::AdventureScene", u"script\\07-3.grachia_before.dat", nullptr, 49},
        {49, "morva::action::ActionSceneStage7Last", u"data\\stage7_boss.dat", u"data\\empty_board.dat", BY_SCENE},
        {50, "kado::adv::AdventureScene", u"script\\ED_true.dat", nullptr, 51},
        {51, "morva::ending::EndingScene", u"image\\ED\\true", nullptr, 52},
        {52, "kado::adv::AdventureScene", u"script\\ED_true_epilogue.dat", nullptr, 0},
};
// clang-format on

std::u16string orNone(const char16_t* text)
{
    // A null pointer must not reach the u16string constructor, so it becomes a text that no
    // expected file or board uses; null against null then compares equal and null against a path
    // does not.
    return text != nullptr ? std::u16string(text) : u"(none)";
}

TEST(SceneTable, EveryRowIsTheGamesRowInItsPlace)
{
    const auto rows = SceneTable::rows();
    // Fatal, because the loop indexes kGameRows by the table's size.
    ASSERT_EQ(rows.size(), std::size(kGameRows));
    for (size_t index = 0; index < rows.size(); ++index) {
        const SceneRow& row = rows[index];
        const ExpectedRow& expected = kGameRows[index];
        SCOPED_TRACE("index " + std::to_string(index));
        EXPECT_EQ(row.label, expected.label);
        EXPECT_STREQ(row.className, expected.className);
        // Compared as strings, because EXPECT_EQ on two char16_t pointers would compare addresses.
        EXPECT_EQ(orNone(row.file), orNone(expected.file));
        EXPECT_EQ(orNone(row.board), orNone(expected.board));
        EXPECT_EQ(row.nextLabel, expected.nextLabel);
    }
}

// Only the prologue names its talk area with the other separator.
TEST(SceneTable, EveryStoryButThePrologueNamesTheTalkAreaWithASlash)
{
    for (const SceneRow& row : SceneTable::rows()) {
        if (row.kind != SceneKind::Adventure) {
            EXPECT_EQ(row.talkArea, nullptr) << describe(row);
            continue;
        }
        // The prologue row expects a backslash and the other 18 adventure rows a slash; a missing
        // talk area reads "(none)" and fails either way.
        const std::u16string expected = row.label == morva::LABEL_PROLOGUE ? u"image\\talk_area.kte" : u"image/talk_area.kte";
        EXPECT_EQ(orNone(row.talkArea), expected) << describe(row);
    }
}

// The kind decides the constructor, so it must agree with the class.
TEST(SceneTable, EveryRowsKindFitsItsClass)
{
    // Action stages have a class each, so they are not listed: a class name not found here counts
    // as ActionStage and must then begin with morva::action::.
    const std::map<std::string, SceneKind> kinds{
        {"kolt::dxt::scene::LogoScene", SceneKind::Logo},
        {"morva::menu::MenuScene", SceneKind::TitleMenu},
        {"morva::save::SaveScene", SceneKind::Save},
        {"morva::save::LoadScene", SceneKind::Load},
        {"morva::config::ConfigScene", SceneKind::Config},
        {"morva::stgselect::SelectStageScene", SceneKind::StageSelect},
        {"kado::adv::AdventureScene", SceneKind::Adventure},
        {"morva::ending::EndingScene", SceneKind::Ending},
    };
    for (const SceneRow& row : SceneTable::rows()) {
        const auto found = kinds.find(row.className);
        const SceneKind expected = found != kinds.end() ? found->second : SceneKind::ActionStage;
        EXPECT_EQ(row.kind, expected) << describe(row);
        if (expected == SceneKind::ActionStage) {
            // rfind from position 0 can only match at the start, so this is a prefix test.
            EXPECT_EQ(std::string(row.className).rfind("morva::action::", 0), 0u) << describe(row);
        }
    }
}

TEST(SceneTable, HoldsFortyFourScenesUnderUniqueLabelsWithTheUnusedLabelsLeftOut)
{
    const auto rows = SceneTable::rows();
    ASSERT_EQ(rows.size(), 44u);
    std::set<int> labels;
    for (const SceneRow& row : rows) {
        // insert().second is false when the label is already in the set, which reports a duplicate
        // by its number; the comparison of the sets below could not show it.
        EXPECT_TRUE(labels.insert(row.label).second) << "label " << row.label << " twice";
    }
    // Eight single labels, 24 from 15 to 38 and 12 from 41 to 52 make the 44. Registration order
    // plays no part here, as both sides are sorted sets.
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
        // Labels start at 0, so the logo counts as a target, as it does for the two epilogues that
        // lead back to it. Values below 0 are not labels and are passed over.
        if (row.nextLabel >= 0) {
            EXPECT_NE(SceneTable::find(row.nextLabel), nullptr) << describe(row) << " leads to " << row.nextLabel;
        }
    }
    // The labels the title menu, the frame loop and the epilogues name.
    for (int label : {morva::LABEL_LOGO, morva::LABEL_MENU, morva::LABEL_SAVE, morva::LABEL_LOAD, morva::LABEL_CONFIG,
                      morva::LABEL_PROLOGUE, morva::LABEL_STAGE_SELECT}) {
        EXPECT_NE(SceneTable::find(label), nullptr) << label;
    }
    // The gaps inside the range, then one below the first label, one past the last and one far
    // beyond.
    for (int unused : {4, 5, 6, 10, 11, 12, 14, 39, 40, -1, 53, 1000}) {
        EXPECT_EQ(SceneTable::find(unused), nullptr) << unused;
    }
}

// What each kind of row must carry to build its scene.
TEST(SceneTable, EveryRowCarriesWhatItsSceneIsMadeWith)
{
    int adventures = 0, endings = 0, stages = 0;
    for (const SceneRow& row : SceneTable::rows()) {
        SCOPED_TRACE(describe(row));
        // In the cases below, the ASSERT lines end the test at a null pointer, before a string is
        // built from it.
        switch (row.kind) {
        case SceneKind::Adventure:
            ++adventures;
            ASSERT_NE(row.file, nullptr);
            EXPECT_EQ(std::u16string(row.file).rfind(u"script\\", 0), 0u);
            ASSERT_NE(row.talkArea, nullptr);
            // An adventure takes its next scene from the row, which playsItsRow() checks through
            // getNextSceneCode(), so the row has to name a real label, 0 included.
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
    // With the six rows of the default case (logo, title menu, save, load, config and stage
    // select), 19 + 2 + 17 gives the full 44.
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
    // Declared last: members are built in order of declaration, so control, settings and progress
    // exist when the constructor hands them to gameScenes(), and they are destroyed after the
    // scenes made with them.
    morva::SceneList scenes;
};

// Tells whether a scene is of the class its row's kind stands for. A null scene fails for every
// kind, as dynamic_cast of null gives null and the default case tests the pointer itself.
// Adventures and endings share one class between several rows, so the next label, and for endings
// the folder too, is compared as well.
bool playsItsRow(const kolt::dxt::Scene* scene, const SceneRow& row)
{
    switch (row.kind) {
    case SceneKind::Logo:
        return dynamic_cast<const kolt::dxt::scene::LogoScene*>(scene) != nullptr;
    case SceneKind::TitleMenu:
        return dynamic_cast<const morva::menu::MenuScene*>(scene) != nullptr;
    case SceneKind::Config:
        return dynamic_cast<const morva::config::ConfigScene*>(scene) != nullptr;
    case SceneKind::Save:
        return dynamic_cast<const morva::save::SaveScene*>(scene) != nullptr;
    case SceneKind::Load:
        return dynamic_cast<const morva::save::LoadScene*>(scene) != nullptr;
    case SceneKind::StageSelect:
        return dynamic_cast<const morva::stgselect::SelectStageScene*>(scene) != nullptr;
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
        // The action stages: tests/game checks their classes.
        return scene != nullptr;
    }
}

TEST_F(GameScenes, AreRegisteredInTheTablesOrderUnderTheirLabels)
{
    const auto rows = SceneTable::rows();
    size_t at = 0;
    for (const morva::SceneEntry& entry : scenes) {
        // The index only moves forward, so rows without an entry are skipped, but an entry that
        // stands too late is not found again. With entries 0, 2, 1 the walk stops at the row of
        // label 2, then runs off the end looking for 1, and the assertion below reports label 1.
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
    // An empty or shortened list would pass the walk above, so each of these kinds must have
    // turned up at least once.
    for (SceneKind built : {SceneKind::Logo, SceneKind::TitleMenu, SceneKind::Save, SceneKind::Load,
                            SceneKind::Config, SceneKind::StageSelect, SceneKind::Adventure, SceneKind::Ending}) {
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
    // Puts the list into the test report; a missing action stage is not a failure in itself.
    RecordProperty("missing", list);
    std::cout << missing.size() << " of 44 scenes are left to the game library: " << list << "\n";
    // Each row is either registered or missing, so the sum is 44 when every registered label
    // belongs to a row; a label from outside the table would push it higher. With all 17 action
    // stages missing, that is 27 + 17.
    EXPECT_EQ(registered.size() + missing.size(), 44u);
}

}  // namespace
