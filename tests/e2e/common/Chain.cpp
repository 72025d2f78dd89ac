/*
 * Describes, as data, the recorded runs of the game and how the stages in them are to be finished.
 * A link names its recording, the map nodes to enter, the scene labels it passes and the bosses
 * beaten; chainLink() searches the table that chainLinks() builds once. The folder and path
 * helpers start from the tests' directory, and previousSave() hands that folder on to find the
 * save a link loads. stagePlans() gives the end of each listed stage by its label, and the two
 * predicates at the end read the one list held by dataFaults().
 */
#include "tests/e2e/common/Chain.h"

#include "action/scene/stages/ActionSceneStage1.h"
#include "action/scene/stages/ActionSceneStage2.h"
#include "action/scene/stages/ActionSceneStage3.h"
#include "action/scene/stages/ActionSceneStage4.h"
#include "action/scene/stages/ActionSceneStage5.h"
#include "action/scene/stages/ActionSceneStage6.h"
#include "action/scene/stages/ActionSceneStage7.h"
#include "action/scene/stages/ActionSceneStageEX2.h"
#include "action/scene/stages/ActionSceneStageEX3.h"
#include "action/scene/stages/ActionSceneStageEX4.h"
#include "action/scene/stages/ActionSceneStageS1.h"
#include "action/scene/stages/NavigateScene.h"
#include "shell/scene/SceneLabel.h"
#include "tests/e2e/common/Recording.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace morva::test {

namespace {

// A boss fight's stage is its one room.
constexpr int kArenaRoom = 1;

// A stage whose player is wary (StagePlan::wary): the black ghost flies and
// shoots from above, ArfildTrue's lightning and flames fill his arena.
StagePlan waryTo(int lastRoom)
{
    // Just the last room and the wariness are set; the other members keep the defaults StagePlan
    // gives them.
    StagePlan plan;
    plan.lastRooms = {lastRoom};
    plan.wary = true;
    return plan;
}

}  // namespace

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ChainLink; without it a failing parameterized test would show the link as raw bytes. A link of
// run "normal" named "2_stage1" prints as normal/2_stage1.
void PrintTo(const ChainLink& link, std::ostream* out)
{
    *out << link.run << '/' << link.name;
}

// The table is built on the first call and then shared, so references into it stay good for the
// rest of the program. Within a run the order matters, since a link plays on from the save an
// earlier one left.
const std::vector<ChainLink>& chainLinks()
{
    // The values are matched by position: the RecordedLink base first, then nodes, through,
    // beaten, endsAtTheLogo and frameLimit, so reordering the members of ChainLink would shift
    // them. A label stands in `through` once for each pass: 2_stage1 lists the stage select three
    // times, before the stage, after its story and after the save. The two links that play an
    // ending set endsAtTheLogo, and 7_stage7 alone raises the frame limit, from 60000 to 120000.
    static const std::vector<ChainLink> links{
        ChainLink{replay::recordedLink("normal", "1_new_game"),
                  {0},
                  {LABEL_LOGO, LABEL_MENU, LABEL_PROLOGUE, LABEL_STAGE_SELECT, LABEL_TRAINING, LABEL_STAGE_SELECT,
                   LABEL_SAVE, LABEL_STAGE_SELECT},
                  {}},
        ChainLink{replay::recordedLink("normal", "2_stage1"),
                  {1},
                  {LABEL_LOGO, LABEL_MENU, LABEL_LOAD, LABEL_STAGE_SELECT, LABEL_STAGE1, LABEL_RENIS_AFTER,
                   LABEL_STAGE_SELECT, LABEL_SAVE, LABEL_STAGE_SELECT},
                  {"Renis"}},
        ChainLink{replay::recordedLink("normal", "3_stage2"),
                  {2},
                  {LABEL_LOGO, LABEL_MENU, LABEL_LOAD, LABEL_STAGE_SELECT, LABEL_STAGE2, LABEL_MELFY_MILFY,
                   LABEL_STAGE_SELECT, LABEL_SAVE, LABEL_STAGE_SELECT},
                  {"Milfy", "Melfy"}},
        ChainLink{replay::recordedLink("normal", "4_stage3"),
                  {3},
                  {LABEL_LOGO, LABEL_MENU, LABEL_LOAD, LABEL_STAGE_SELECT, LABEL_STAGE3, LABEL_IRENE_AFTER,
                   LABEL_STAGE_SELECT, LABEL_SAVE, LABEL_STAGE_SELECT},
                  {"Irene"}},
        ChainLink{replay::recordedLink("normal", "5_stage4"),
                  {4},
                  {LABEL_LOGO, LABEL_MENU, LABEL_LOAD, LABEL_STAGE_SELECT, LABEL_STAGE4, LABEL_BLOOD_AFTER,
                   LABEL_STAGE_SELECT, LABEL_SAVE, LABEL_STAGE_SELECT},
                  {"Blood"}},
        ChainLink{replay::recordedLink("normal", "6_stage5"),
                  {5},
                  {LABEL_LOGO, LABEL_MENU, LABEL_LOAD, LABEL_STAGE_SELECT, LABEL_STAGE5, LABEL_BERFERM_BEFORE,
                   LABEL_STAGE5_BOSS, LABEL_BERFERM_AFTER, LABEL_STAGE_SELECT, LABEL_SAVE, LABEL_STAGE_SELECT},
                  {"Berferm"}},
        ChainLink{replay::recordedLink("normal", "7_stage6"),
                  {6},
                  {LABEL_LOGO, LABEL_MENU, LABEL_LOAD, LABEL_STAGE_SELECT, LABEL_STAGE6, LABEL_ARFILD_BEFORE,
                   LABEL_STAGE6_BOSS, LABEL_ARFILD_TRUE_BEFORE, LABEL_STAGE6_LAST_BOSS, LABEL_NORMAL_ENDING_STORY,
                   LABEL_NORMAL_ENDING, LABEL_NORMAL_EPILOGUE, LABEL_LOGO},
                  {"ShadowRenis", "ShadowMelfy", "ShadowMilfy", "ShadowIrene", "ShadowBlood", "ShadowBerferm",
                   "Arfild", "ArfildTrue"},
                  true},
        // The true ending's run parts from the normal one after chapter 5:
        // the herb garden and its keeper's scroll, the extra stages the
        // boards of chapters 1 and 3 opened and their fragments, chapter 1
        // again for the board that opens the last extra stage once two
        // fragments are held, then chapter 6 with all three, which ends in
        // the true route's start.
        ChainLink{replay::recordedLink("true", "1_garden"),
                  {101},
                  {LABEL_LOGO, LABEL_MENU, LABEL_LOAD, LABEL_STAGE_SELECT, LABEL_STAGE_S1, LABEL_STAGE_SELECT,
                   LABEL_SAVE, LABEL_STAGE_SELECT},
                  {}},
        ChainLink{replay::recordedLink("true", "2_ex2"),
                  {102},
                  {LABEL_LOGO, LABEL_MENU, LABEL_LOAD, LABEL_STAGE_SELECT, LABEL_STAGE_EX2, LABEL_MEMORY1,
                   LABEL_STAGE_SELECT, LABEL_SAVE, LABEL_STAGE_SELECT},
                  {"GhostWhite"}},
        ChainLink{replay::recordedLink("true", "3_ex3"),
                  {103},
                  {LABEL_LOGO, LABEL_MENU, LABEL_LOAD, LABEL_STAGE_SELECT, LABEL_STAGE_EX3, LABEL_MEMORY2,
                   LABEL_STAGE_SELECT, LABEL_SAVE, LABEL_STAGE_SELECT},
                  {"GhostBlack"}},
        // Chapter 1 again: its old stone, read with both fragments held,
        // opens the last extra stage; Renis fell the first time round.
        ChainLink{replay::recordedLink("true", "4_stage1"),
                  {1},
                  {LABEL_LOGO, LABEL_MENU, LABEL_LOAD, LABEL_STAGE_SELECT, LABEL_STAGE1, LABEL_STAGE_SELECT,
                   LABEL_SAVE, LABEL_STAGE_SELECT},
                  {}},
        ChainLink{replay::recordedLink("true", "5_ex4"),
                  {104},
                  {LABEL_LOGO, LABEL_MENU, LABEL_LOAD, LABEL_STAGE_SELECT, LABEL_STAGE_EX4, LABEL_MEMORY3,
                   LABEL_STAGE_SELECT, LABEL_SAVE, LABEL_STAGE_SELECT},
                  {"MorvaNoShoujo"}},
        ChainLink{replay::recordedLink("true", "6_stage6"),
                  {6},
                  {LABEL_LOGO, LABEL_MENU, LABEL_LOAD, LABEL_STAGE_SELECT, LABEL_STAGE6, LABEL_ARFILD_BEFORE,
                   LABEL_STAGE6_BOSS, LABEL_ARFILD_TRUE_BEFORE, LABEL_STAGE6_LAST_BOSS, LABEL_TRUE_ROUTE_START,
                   LABEL_STAGE_SELECT, LABEL_SAVE, LABEL_STAGE_SELECT},
                  {"ShadowRenis", "ShadowMelfy", "ShadowMilfy", "ShadowIrene", "ShadowBlood", "ShadowBerferm",
                   "Arfild", "ArfildTrue"}},
        // Chapter 7, which the true route's start opened: its rooms,
        // KuroKaren, Grachia, the true ending and its epilogue.
        ChainLink{replay::recordedLink("true", "7_stage7"),
                  {7},
                  {LABEL_LOGO, LABEL_MENU, LABEL_LOAD, LABEL_STAGE_SELECT, LABEL_STAGE7, LABEL_KUROKAREN_BEFORE,
                   LABEL_STAGE7_BOSS, LABEL_GRACHIA_BEFORE, LABEL_STAGE7_LAST, LABEL_TRUE_ENDING_STORY,
                   LABEL_TRUE_ENDING, LABEL_TRUE_EPILOGUE, LABEL_LOGO},
                  {"KuroKaren", "Grachia"},
                  true,
                  120000},
    };
    return links;
}

// Both the run and the name must match. The result refers into the static table, so a caller may
// keep the reference.
const ChainLink& chainLink(const std::string& run, const std::string& name)
{
    for (const ChainLink& link : chainLinks()) {
        if (run == link.run && name == link.name) {
            return link;
        }
    }
    // A reference has no empty value to return, so an unknown pair ends in an exception whose text
    // names it, such as "no link normal/9_none in the chain".
    throw std::invalid_argument("no link " + run + "/" + name + " in the chain");
}

// The macro is made a std::string before anything is added, because two plain string literals
// can't be joined with +. The result has no slash at its end; chainPath() puts one in.
std::string chainFolder()
{
    return std::string(MORVA_TESTS_DIR) + "/e2e/chain";
}

// The name is appended as it stands, so it may hold subfolders of its own, and an empty name gives
// the folder with a slash after it.
std::string chainPath(const std::string& name)
{
    return chainFolder() + "/" + name;
}

// Only the presence of the variable counts, not its value: MORVA_RECORD=0 turns recording on just
// as MORVA_RECORD=1 does. The environment is read again at each call.
bool recording()
{
    return std::getenv("MORVA_RECORD") != nullptr;
}

// Which save it is gets decided by the replay function of the same name; this one only fixes the
// folder to the chain's own.
std::string previousSave(const ChainLink& link)
{
    return replay::previousSave(chainFolder(), link);
}

// Each call builds a new map, so a caller owns its copy and may change a plan without touching
// another's. GamePlayer looks its plans up with operator[], so a stage label left out here would
// be played with a default StagePlan rather than reported.
std::map<int, StagePlan> stagePlans()
{
    // In the short form the first value is the list of last rooms and the second the goal column,
    // nullopt where the room alone marks the end. Stages 5, 6 and 7 have a goal column. Stage 7
    // names its members because it is the one plan that sets goalLeft.
    return {
        {LABEL_TRAINING, {{action::NavigateScene::GOAL_ROOM}, std::nullopt}},
        {LABEL_STAGE1, {{action::ActionSceneStage1::BOSS_ROOM}, std::nullopt}},
        {LABEL_STAGE2, {{action::ActionSceneStage2::BOSS_ROOM}, std::nullopt}},
        {LABEL_STAGE3, {{action::ActionSceneStage3::BOSS_ROOM}, std::nullopt}},
        {LABEL_STAGE4, {{action::ActionSceneStage4::BOSS_ROOM}, std::nullopt}},
        {LABEL_STAGE5, {{action::ActionSceneStage5::GOAL_ROOM}, action::ActionSceneStage5::GOAL_X}},
        {LABEL_STAGE5_BOSS, {{kArenaRoom}, std::nullopt}},
        {LABEL_STAGE6, {{action::ActionSceneStage6::GOAL_ROOM}, action::ActionSceneStage6::GOAL_X}},
        {LABEL_STAGE6_BOSS, {{kArenaRoom}, std::nullopt}},
        {LABEL_STAGE6_LAST_BOSS, waryTo(kArenaRoom)},
        {LABEL_STAGE7,
         {.lastRooms = {action::ActionSceneStage7::GOAL_ROOM},
          .goalX = action::ActionSceneStage7::GOAL_X,
          .goalLeft = true,
          .wary = false}},
        {LABEL_STAGE7_BOSS, {{kArenaRoom}, std::nullopt}},
        {LABEL_STAGE7_LAST, {{kArenaRoom}, std::nullopt}},
        {LABEL_STAGE_S1, {{action::ActionSceneStageS1::GOAL_ROOM}, std::nullopt}},
        {LABEL_STAGE_EX2, {{action::ActionSceneStageEX2::BOSS_ROOM}, std::nullopt}},
        {LABEL_STAGE_EX3, waryTo(action::ActionSceneStageEX3::BOSS_ROOM)},
        {LABEL_STAGE_EX4, {{action::ActionSceneStageEX4::BOSS_ROOM}, std::nullopt}},
    };
}

const std::vector<DataFault>& dataFaults()
{
    // With no entries both predicates below answer false for whatever they are asked. An entry
    // gives label, room, board and reason, in that order.
    static const std::vector<DataFault> faults{};
    return faults;
}

// Only an entry with board 0 closes the room. An entry for room 3 with board 2 leaves room 3 open
// to play, while one for room 3 with board 0 makes this true.
bool isFaultyRoom(int label, int room)
{
    return std::any_of(dataFaults().begin(), dataFaults().end(),
                       [&](const DataFault& f) { return f.label == label && f.room == room && f.board == 0; });
}

// An entry for the whole room covers its boards too, since a board in a room never entered can't
// be read: room 3 with board 0 answers true for board 1, board 2 and so on.
bool isFaultyBoard(int label, int room, int board)
{
    return std::any_of(dataFaults().begin(), dataFaults().end(), [&](const DataFault& f) {
        return f.label == label && f.room == room && (f.board == board || f.board == 0);
    });
}

}  // namespace morva::test
