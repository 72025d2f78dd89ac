/*
 * Holds the story flow as one constant table, to be read whole in registration order or one row at
 * a time by label. Each row ties a label to the kind of scene, the class that plays it, its files
 * and where the flow goes afterwards. Adventure and ending rows name a fixed next label, so a
 * chain can be read straight off: the normal ending's story leads to 42, that to 43, and that back
 * to the logo at 0. Stages, menus and the stage select leave the choice to the running scene. The
 * table never changes at run time, so calls may come in any order.
 */
#include "shell/scene/SceneTable.h"

#include "shell/scene/SceneLabel.h"

#include <array>

namespace morva {

namespace {

// The prologue names its talk area with the other separator; both are the
// same file.
constexpr const char16_t* PROLOGUE_TALK_AREA = u"image\\talk_area.kte";
// Shared by every adventure row but the prologue's. The two spellings differ as text, so code that
// compares or caches by the path string would take them for two pictures.
constexpr const char16_t* TALK_AREA = u"image/talk_area.kte";

// clang-format off
constexpr std::array<SceneRow, SceneTable::SCENE_COUNT> ROWS{{
    {LABEL_LOGO, SceneKind::Logo, "kolt::dxt::scene::LogoScene", nullptr, nullptr, nullptr, NEXT_IN_ORDER},
    {LABEL_MENU, SceneKind::TitleMenu, "morva::menu::MenuScene", nullptr, nullptr, nullptr, NEXT_SET_BY_SCENE},
    {LABEL_SAVE, SceneKind::Save, "morva::save::SaveScene", nullptr, nullptr, nullptr, NEXT_SET_BY_SCENE},
    {LABEL_LOAD, SceneKind::Load, "morva::save::LoadScene", nullptr, nullptr, nullptr, NEXT_SET_BY_SCENE},
    {LABEL_CONFIG, SceneKind::Config, "morva::config::ConfigScene", nullptr, nullptr, nullptr, NEXT_SET_BY_SCENE},
    {LABEL_PROLOGUE, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\00.prologue.dat", nullptr, PROLOGUE_TALK_AREA, LABEL_STAGE_SELECT},
    {LABEL_STAGE_SELECT, SceneKind::StageSelect, "morva::stgselect::SelectStageScene", nullptr, nullptr, nullptr, NEXT_SET_BY_SCENE},
    {LABEL_TRAINING, SceneKind::ActionStage, "morva::action::NavigateScene", u"data\\stage_navi.dat", u"data\\stage_navi_board.dat", nullptr, NEXT_SET_BY_SCENE},
    {LABEL_STAGE_S1, SceneKind::ActionStage, "morva::action::ActionSceneStageS1", u"data\\stageS1.dat", u"data\\stageS1_board.dat", nullptr, NEXT_SET_BY_SCENE},
    {LABEL_STAGE_EX2, SceneKind::ActionStage, "morva::action::ActionSceneStageEX2", u"data\\stageEX1.dat", u"data\\empty.dat", nullptr, NEXT_SET_BY_SCENE},
    {LABEL_STAGE_EX3, SceneKind::ActionStage, "morva::action::ActionSceneStageEX3", u"data\\stageEX3.dat", u"data\\empty.dat", nullptr, NEXT_SET_BY_SCENE},
    {LABEL_STAGE_EX4, SceneKind::ActionStage, "morva::action::ActionSceneStageEX4", u"data\\stageEX4.dat", u"data\\empty.dat", nullptr, NEXT_SET_BY_SCENE},
    {LABEL_STAGE1, SceneKind::ActionStage, "morva::action::ActionSceneStage1", u"data\\stage1.dat", u"data\\stage1_board.dat", nullptr, NEXT_SET_BY_SCENE},
    {LABEL_STAGE2, SceneKind::ActionStage, "morva::action::ActionSceneStage2", u"data\\stage2.dat", u"data\\stage2_board.dat", nullptr, NEXT_SET_BY_SCENE},
    {LABEL_STAGE3, SceneKind::ActionStage, "morva::action::ActionSceneStage3", u"data\\stage3.dat", u"data\\stage3_board.dat", nullptr, NEXT_SET_BY_SCENE},
    {LABEL_STAGE4, SceneKind::ActionStage, "morva::action::ActionSceneStage4", u"data\\stage4.dat", u"data\\stage4_board.dat", nullptr, NEXT_SET_BY_SCENE},
    {LABEL_STAGE5, SceneKind::ActionStage, "morva::action::ActionSceneStage5", u"data\\stage5.dat", u"data\\stage5_board.dat", nullptr, NEXT_SET_BY_SCENE},
    {LABEL_STAGE5_BOSS, SceneKind::ActionStage, "morva::action::ActionSceneStage5Boss", u"data\\stage5_boss.dat", u"data\\stage5_board.dat", nullptr, NEXT_SET_BY_SCENE},
    {LABEL_STAGE6, SceneKind::ActionStage, "morva::action::ActionSceneStage6", u"data\\stage6.dat", u"data\\stage6_board.dat", nullptr, NEXT_SET_BY_SCENE},
    {LABEL_STAGE6_BOSS, SceneKind::ActionStage, "morva::action::ActionSceneStage6Boss", u"data\\stage6_boss.dat", u"data\\stage6_board.dat", nullptr, NEXT_SET_BY_SCENE},
    {LABEL_STAGE6_LAST_BOSS, SceneKind::ActionStage, "morva::action::ActionSceneStage6LastBoss", u"data\\stage6_last.dat", u"data\\stage6_board.dat", nullptr, NEXT_SET_BY_SCENE},
    {LABEL_RENIS_AFTER, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\01.renis_after.dat", nullptr, TALK_AREA, LABEL_STAGE_SELECT},
    {LABEL_MELFY_MILFY, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\02.melfy-milfy.dat", nullptr, TALK_AREA, LABEL_STAGE_SELECT},
    {LABEL_IRENE_AFTER, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\03.irene_after.dat", nullptr, TALK_AREA, LABEL_STAGE_SELECT},
    {LABEL_BLOOD_AFTER, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\04.blood_after.dat", nullptr, TALK_AREA, LABEL_STAGE_SELECT},
    {LABEL_BERFERM_BEFORE, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\05.berferm_before.dat", nullptr, TALK_AREA, LABEL_STAGE5_BOSS},
    {LABEL_BERFERM_AFTER, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\05.berferm_after.dat", nullptr, TALK_AREA, LABEL_STAGE_SELECT},
    {LABEL_ARFILD_BEFORE, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\06-1.arfild_before.dat", nullptr, TALK_AREA, LABEL_STAGE6_BOSS},
    {LABEL_ARFILD_TRUE_BEFORE, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\06-2.arfild_true_before.dat", nullptr, TALK_AREA, LABEL_STAGE6_LAST_BOSS},
    {LABEL_NORMAL_ENDING_STORY, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\ED_normal.dat", nullptr, TALK_AREA, LABEL_NORMAL_ENDING},
    {LABEL_NORMAL_ENDING, SceneKind::Ending, "morva::ending::EndingScene", u"image\\ED\\normal", nullptr, nullptr, LABEL_NORMAL_EPILOGUE},
    {LABEL_NORMAL_EPILOGUE, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\ED_normal_epilogue.dat", nullptr, TALK_AREA, LABEL_LOGO},
    {LABEL_MEMORY1, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\ex1.omoide.dat", nullptr, TALK_AREA, LABEL_STAGE_SELECT},
    {LABEL_MEMORY2, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\ex2.omoide.dat", nullptr, TALK_AREA, LABEL_STAGE_SELECT},
    {LABEL_MEMORY3, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\ex3.omoide.dat", nullptr, TALK_AREA, LABEL_STAGE_SELECT},
    {LABEL_TRUE_ROUTE_START, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\07-1.start_true.dat", nullptr, TALK_AREA, LABEL_STAGE_SELECT},
    {LABEL_STAGE7, SceneKind::ActionStage, "morva::action::ActionSceneStage7", u"data\\stage7.dat", u"data\\empty_board.dat", nullptr, NEXT_SET_BY_SCENE},
    {LABEL_KUROKAREN_BEFORE, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\07-2.kurokaren_before.dat", nullptr, TALK_AREA, LABEL_STAGE7_BOSS},
    {LABEL_STAGE7_BOSS, SceneKind::ActionStage, "morva::action::ActionSceneStage7Boss", u"data\\stage7_boss.dat", u"data\\empty_board.dat", nullptr, NEXT_SET_BY_SCENE},
    {LABEL_GRACHIA_BEFORE, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\07-3.grachia_before.dat", nullptr, TALK_AREA, LABEL_STAGE7_LAST},
    {LABEL_STAGE7_LAST, SceneKind::ActionStage, "morva::action::ActionSceneStage7Last", u"data\\stage7_boss.dat", u"data\\empty_board.dat", nullptr, NEXT_SET_BY_SCENE},
    {LABEL_TRUE_ENDING_STORY, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\ED_true.dat", nullptr, TALK_AREA, LABEL_TRUE_ENDING},
    {LABEL_TRUE_ENDING, SceneKind::Ending, "morva::ending::EndingScene", u"image\\ED\\true", nullptr, nullptr, LABEL_TRUE_EPILOGUE},
    {LABEL_TRUE_EPILOGUE, SceneKind::Adventure, "kado::adv::AdventureScene", u"script\\ED_true_epilogue.dat", nullptr, TALK_AREA, LABEL_LOGO},
}};
// clang-format on

}  // namespace

// The position in the span is the registration index, which is not the label: the stage select has
// label 9 but index 6, and LABEL_STAGE1 is 15 at index 12. Code that holds a label has to go
// through find(). Moving a row changes what a step to the next or previous scene reaches; the
// logo's NEXT_IN_ORDER means the title menu only because that row stands at index 1.
std::span<const SceneRow> SceneTable::rows()
{
    // The span only views the array, which has static storage, so it stays valid for the whole
    // run. SCENE_COUNT fixes the length at 44: a row too many fails to compile, but a row too few
    // leaves a zeroed one at the end, with the logo's label 0 and a null class name. Change the
    // count together with the rows.
    return ROWS;
}

// Walks the rows in turn, because labels have gaps and the rows are not sorted by them:
// LABEL_STAGE_S1 (32) stands before LABEL_STAGE1 (15). The markers NEXT_IN_ORDER (-1) and
// NEXT_SET_BY_SCENE (-2) match no row, so a caller following nextLabel has to test for them first.
const SceneRow* SceneTable::find(int label)
{
    // By reference, because the element's address is handed out below; the address of a copy would
    // dangle.
    for (const SceneRow& row : ROWS) {
        // The first match wins. The labels in the table all differ; a second row with the same
        // label would show up in rows() but could not be found here.
        if (row.label == label) {
            return &row;
        }
    }
    // Reached for numbers the enum skips, such as 4 or 39, and for negative ones.
    return nullptr;
}

}  // namespace morva
