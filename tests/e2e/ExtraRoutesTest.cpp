#include "action/cmp/pause/PausePanel.h"
#include "action/obj/CharaObject.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectIds.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "action/stage/data/BoardData.h"
#include "game/GameRegistries.h"
#include "shell/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "shell/stgselect/SelectStageData.h"
#include "shell/stgselect/SelectStageNode.h"
#include "shell/stgselect/SelectStageScene.h"
#include "tests/e2e/common/Chain.h"
#include "tests/e2e/common/Controls.h"
#include "tests/e2e/common/FrontEndPlayer.h"
#include "tests/e2e/common/GameRun.h"
#include "tests/e2e/common/LinkReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::stgselect::SelectStageScene;
using morva::test::Control;
using morva::test::Hold;
using morva::test::Moment;
using Progress = morva::action::data::PlayerData;
using PausePanel = morva::action::cmp::pause::PausePanel;

namespace {

constexpr int kFrameLimit = 5000;
// The map waits this long with its cursor placed before each move.
constexpr int kMapWait = 20;
// The stage's start banner and fade-in go by before the heroine is moved.
constexpr int kStageSettle = 60;
constexpr int kFeet = 50;
constexpr int kStayReached = 150;

// One visit of the stage-select map: the cursor walks the directions in
// turn, each a push that must reach the next node, and the node reached is
// entered.
struct MapVisit {
    std::vector<Control> path;
    int node;
};

// A sign board read in a stage: the heroine is taken up again standing on
// its cell, presses up, turns its pages and leaves the stage for the map
// through the pause panel, as a player who only came for the board would.
struct BoardRead {
    int stage;
    int room;
    int board;
};

struct Link {
    const char* name;
    int first;
    std::function<void(Progress&)> prepare;
    std::vector<MapVisit> visits;
    std::optional<BoardRead> board;
    // The label the link leads to: the run ends there.
    int reached;
    std::vector<int> trace;
    // The progress flag the link sets on its way, if any.
    bool Progress::*opens = nullptr;
    // The boss of the stage reached (0: none), whose class that stage needs.
    int32_t boss = 0;
};

bool bossRegistered(int32_t id)
{
    const morva::game::GameRegistries registries;
    return registries.world().bosses.count(id) != 0;
}

void PrintTo(const Link& link, std::ostream* out)
{
    *out << link.name;
}

// The progress each stage of the route leaves, each building on the one
// before.
void afterTheTraining(Progress& p)
{
    p.TraningStage = p.Stage1 = p.StageEx1 = true;
    p.NowStage = 0;
}

void afterTheHerbGarden(Progress& p)
{
    afterTheTraining(p);
    p.RuziSkillJN = true;
    p.NowStage = 101;
}

void afterStage1(Progress& p)
{
    afterTheHerbGarden(p);
    p.Stage2 = p.StageEx2 = true;
    p.RuziSkillN = true;
    p.NowStage = 1;
}

void afterTheWhiteGhost(Progress& p)
{
    afterStage1(p);
    p.Stage3 = true;
    p.Kakera1 = true;
    p.NowStage = 102;
}

void afterTheBlackGhost(Progress& p)
{
    afterTheWhiteGhost(p);
    p.Stage4 = p.StageEx3 = true;
    p.Kakera2 = true;
    p.NowStage = 103;
}

void afterMorva(Progress& p)
{
    afterTheBlackGhost(p);
    p.Stage5 = p.Stage6 = p.StageEx4 = true;
    p.Kakera3 = true;
    p.NowStage = 104;
}

// Stage 6's last boss beaten with the three fragments: stage 7 opens, and
// the map was left last from stage 6's node.
void afterTheTrueLastBoss(Progress& p)
{
    afterMorva(p);
    p.Stage7 = true;
    p.NowStage = 6;
}

class ExtraRoutes : public morva::test::GameRun, public ::testing::WithParamInterface<Link> {
protected:
    ExtraRoutes()
    {
        firstLabel = GetParam().first;
        prepareProgress = GetParam().prepare;
        visits_.assign(GetParam().visits.begin(), GetParam().visits.end());
        story_.mapWait = kMapWait;
    }

    Hold tap(std::vector<Control> controls)
    {
        tapped_ = !tapped_;
        return tapped_ ? morva::test::holdOf(controls, false) : Hold{};
    }

    Hold operator()(const Moment& moment)
    {
        if (moment.label == morva::LABEL_STAGE_SELECT) {
            return map(moment);
        }
        if (auto* stage = dynamic_cast<ActionScene*>(moment.scene); stage != nullptr) {
            return readBoard(moment, *stage);
        }
        return story_(moment);
    }

    // Walks the cursor along the visit's path and enters the node reached.
    Hold map(const Moment& moment)
    {
        const auto* scene = dynamic_cast<const SelectStageScene*>(moment.scene);
        if (moment.sceneFrames == 0) {
            step_ = 0;
            rest_ = 0;
        }
        if (scene == nullptr || scene->getMode() != SelectStageScene::MODE_CHOOSING || visits_.empty()) {
            return Hold{};
        }
        const MapVisit& visit = visits_.front();
        const int at = scene->getData()->getCurrent()->id;
        if (rest_ == 0) {
            lastNode_ = at;
        }
        if (++rest_ <= kMapWait) {
            return Hold{};
        }
        if (step_ < visit.path.size()) {
            if (at != lastNode_) {
                ++step_;
                rest_ = 0;
                tapped_ = false;
                return Hold{};
            }
            return tap({visit.path[step_]});
        }
        if (at != visit.node) {
            ADD_FAILURE() << "the cursor stands on node " << at << ", not " << visit.node;
            visits_.clear();
            return Hold{};
        }
        // The push that enters ends this visit.
        visits_.pop_front();
        tapped_ = false;
        return tap({Control::Attack});
    }

    Hold readBoard(const Moment& moment, ActionScene& stage)
    {
        const std::optional<BoardRead>& board = GetParam().board;
        morva::action::obj::ObjectManager* world = stage.getObjectManager();
        morva::action::stage::StageData* data = stage.getStageData();
        if (!board || moment.label != board->stage || world == nullptr || data == nullptr ||
            world->getPlayerChara() == nullptr || moment.sceneFrames < kStageSettle) {
            return Hold{};
        }
        const morva::action::obj::CharaObject& me = *world->getPlayerChara();
        switch (boardStep_) {
        case BoardStep::MoveThere: {
            if (stage.stateFlags != ActionScene::ACTION_PLAY) {
                return Hold{};
            }
            const auto found = std::find_if(data->getBoards().begin(), data->getBoards().end(),
                                            [&](const auto& b) {
                                                return b->getId() == board->board && b->getAreaId() == board->room;
                                            });
            if (found == data->getBoards().end()) {
                ADD_FAILURE() << "stage " << board->stage << " has no board " << board->board << " in room "
                              << board->room;
                boardStep_ = BoardStep::Done;
                return Hold{};
            }
            const morva::action::stage::StageMap* room = data->findMap(board->room);
            const int tile = room != nullptr ? room->getTileWidth() : 32;
            data->restartMapId = board->room;
            data->restartX = (*found)->getPosi() * tile + tile / 2;
            // Its cell is the one she stands in: her feet, 50 pixels below
            // her, on the floor at the top of the row under the next.
            data->restartY = ((*found)->getPosj() + 2) * tile - kFeet;
            stage.restart();
            boardStep_ = BoardStep::Read;
            return Hold{};
        }
        case BoardStep::Read:
            if ((stage.stateFlags & ActionScene::ACTION_BOARD) != 0) {
                boardRead = true;
                boardStep_ = BoardStep::Turn;
                return Hold{};
            }
            if (stage.stateFlags != ActionScene::ACTION_PLAY ||
                morva::action::stages::currentRoom(stage) != board->room || !me.has(morva::action::obj::MS_STAND)) {
                tapped_ = false;
                return Hold{};
            }
            return tap({Control::Up});
        case BoardStep::Turn:
            if ((stage.stateFlags & ActionScene::ACTION_BOARD) == 0) {
                boardStep_ = BoardStep::Pause;
                tapped_ = false;
                return Hold{};
            }
            return tap({Control::Attack});
        case BoardStep::Pause:
            if ((stage.stateFlags & ActionScene::ACTION_PAUSE) != 0) {
                boardStep_ = BoardStep::Choose;
                tapped_ = false;
                return Hold{};
            }
            return tap({Control::Pause});
        case BoardStep::Choose: {
            const PausePanel* panel = stage.getPausePanel();
            if (panel->state != PausePanel::PANEL_OPEN) {
                return Hold{};
            }
            return tap({panel->selection != PausePanel::SELECT_STAGE ? Control::Left : Control::Attack});
        }
        case BoardStep::Done:
            break;
        }
        return Hold{};
    }

    bool boardRead = false;

private:
    enum class BoardStep { MoveThere, Read, Turn, Pause, Choose, Done };

    morva::test::FrontEndPlayer story_;
    std::deque<MapVisit> visits_;
    size_t step_ = 0;
    int rest_ = 0;
    int lastNode_ = -1;
    bool tapped_ = false;
    BoardStep boardStep_ = BoardStep::MoveThere;
};

// Each link of the way into the last chapter, which the chain does not play
// yet, from the progress the link before leaves: the story scene read
// (skipped), the map's cursor walked to the node the progress has opened, a
// sign board read where one opens a stage, and the label the link leads to
// is reached with no box.
TEST_P(ExtraRoutes, TheLinkLeadsToItsNextLabel)
{
    const Link& link = GetParam();
    if (link.boss != 0 && !bossRegistered(link.boss)) {
        GTEST_SKIP() << "boss " << link.boss << " of the stage reached is not in the program's boss registry yet: "
                     << "the stage shows its unknown-boss box";
    }
    bool openedBefore = false;
    bool opened = false;
    play(
        [&](const Moment& moment) {
            if (link.opens != nullptr && progress != nullptr) {
                if (moment.frame == 0) {
                    openedBefore = progress->*link.opens;
                }
                opened = progress->*link.opens;
            }
            Hold hold = (*this)(moment);
            // A while in the scene reached, so a box its start shows (its
            // boss placed, its fight begun) is seen too.
            hold.quit = moment.label == link.reached && moment.sceneFrames >= kStayReached;
            return hold;
        },
        kFrameLimit);

    EXPECT_EQ(trace, link.trace);
    if (link.board) {
        EXPECT_TRUE(boardRead) << "board " << link.board->board << " was read";
    }
    if (link.opens != nullptr) {
        EXPECT_FALSE(openedBefore);
        EXPECT_TRUE(opened) << "the link opens its extra stage's node";
    }
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

constexpr int kMap = morva::LABEL_STAGE_SELECT;

INSTANTIATE_TEST_SUITE_P(
    Route, ExtraRoutes,
    ::testing::Values(
        // The true route's start leads to the map, where stage 7 is open left
        // of stage 6.
        Link{"TrueRouteStartToStage7", morva::LABEL_TRUE_ROUTE_START, afterTheTrueLastBoss,
             {{{Control::Left}, 7}}, std::nullopt, morva::LABEL_STAGE7,
             {morva::LABEL_TRUE_ROUTE_START, kMap, morva::LABEL_STAGE7}, nullptr, morva::action::obj::BOSS_KURO_KAREN},
        // Stage 7's clear: the story before each fight of the chapter leads
        // into its arena.
        Link{"KuroKarenStoryToHerArena", morva::LABEL_KUROKAREN_BEFORE, afterTheTrueLastBoss, {}, std::nullopt,
             morva::LABEL_STAGE7_BOSS, {morva::LABEL_KUROKAREN_BEFORE, morva::LABEL_STAGE7_BOSS}, nullptr,
             morva::action::obj::BOSS_KURO_KAREN},
        Link{"GrachiaStoryToHerArena", morva::LABEL_GRACHIA_BEFORE, afterTheTrueLastBoss, {}, std::nullopt,
             morva::LABEL_STAGE7_LAST, {morva::LABEL_GRACHIA_BEFORE, morva::LABEL_STAGE7_LAST}, nullptr,
             morva::action::obj::BOSS_GRACHIA}),
    [](const auto& info) { return std::string(info.param.name); });

// The board of the room under her, as the stage finds the one she reads.
int boardUnder(const ActionScene& stage)
{
    const morva::action::stage::StageData* data = stage.getStageData();
    const morva::action::obj::ObjectManager* world = stage.getObjectManager();
    const int room = morva::action::stages::currentRoom(stage);
    const morva::action::stage::StageMap* map = data != nullptr ? data->findMap(room) : nullptr;
    if (map == nullptr || world == nullptr || world->getPlayerChara() == nullptr) {
        return 0;
    }
    const morva::action::obj::CharaObject& me = *world->getPlayerChara();
    for (const auto& board : data->getBoards()) {
        if (board->getAreaId() == room && board->getPosi() == me.x / map->getTileWidth() &&
            board->getPosj() == me.y / map->getTileHeight()) {
            return board->getId();
        }
    }
    return 0;
}

// A sign board that opens an extra stage's node, as the chain's player read
// it, watched over the replay of its link: the node is shut as the stage
// starts and opens as she reads the board.
struct StoneRead {
    const char* name;
    const char* run;
    const char* link;
    int stage;
    int room;
    int board;
    bool Progress::*opens;
};

void PrintTo(const StoneRead& stone, std::ostream* out)
{
    *out << stone.name;
}

class StonesInPlay : public morva::test::LinkReplay, public ::testing::WithParamInterface<StoneRead> {};

TEST_P(StonesInPlay, TheStoneOpensItsNodeAsItIsRead)
{
    const StoneRead& stone = GetParam();
    std::optional<bool> openBefore;
    bool readOpens = false;
    bool openAfter = false;
    bool boardShown = false;
    const std::optional<std::string> moved =
        replay(morva::test::chainLink(stone.run, stone.link), [&](const Moment& moment) {
            const auto* stage = dynamic_cast<const ActionScene*>(moment.scene);
            if (progress == nullptr || moment.label != stone.stage || stage == nullptr) {
                return;
            }
            if (!openBefore) {
                openBefore = progress->*stone.opens;
            }
            // The frame before the board shows is the one she read it in.
            const bool shown = (stage->stateFlags & ActionScene::ACTION_BOARD) != 0;
            if (shown && !boardShown && morva::action::stages::currentRoom(*stage) == stone.room &&
                boardUnder(*stage) == stone.board) {
                readOpens = readOpens || (!openAfter && progress->*stone.opens);
            }
            boardShown = shown;
            openAfter = progress->*stone.opens;
        });
    EXPECT_FALSE(moved.has_value()) << "the replay moved at " << moved.value_or("");
    EXPECT_EQ(openBefore, std::optional<bool>(false));
    EXPECT_TRUE(readOpens) << "board " << stone.board << " of room " << stone.room << " opens the node as it is read";
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Chain, StonesInPlay,
    ::testing::Values(
        // Chapter 1's old stone opens the white ghost's garden.
        StoneRead{"Stage1ToWhiteGhost", "normal", "2_stage1", morva::LABEL_STAGE1, 3, 9, &Progress::StageEx2},
        // Chapter 3's opens the black ghost's stage.
        StoneRead{"Stage3ToBlackGhost", "normal", "4_stage3", morva::LABEL_STAGE3, 2, 1, &Progress::StageEx3},
        // Chapter 1's last stone, read again with both fragments owned,
        // opens the girl's stage.
        StoneRead{"Stage1AgainToMorva", "true", "4_stage1", morva::LABEL_STAGE1, 10, 13, &Progress::StageEx4}),
    [](const auto& info) { return std::string(info.param.name); });

// The map's way into a stage, watched over the replay of the link that
// plays it: the cursor stands on the stage's node as she leaves the map, and
// the stage follows, with no box on the way.
struct NodeEntered {
    const char* link;
    int node;
    int label;
};

void PrintTo(const NodeEntered& entry, std::ostream* out)
{
    *out << entry.link;
}

class NodesInPlay : public morva::test::LinkReplay, public ::testing::WithParamInterface<NodeEntered> {};

TEST_P(NodesInPlay, TheMapEntersTheStageFromItsNode)
{
    const NodeEntered& entry = GetParam();
    int nodeLeft = -1;
    int labelAfterTheMap = -1;
    bool onTheMap = false;
    const std::optional<std::string> moved =
        replay(morva::test::chainLink("true", entry.link), [&](const Moment& moment) {
            if (const auto* map = dynamic_cast<const SelectStageScene*>(moment.scene)) {
                onTheMap = true;
                if (labelAfterTheMap < 0 && map->getData() != nullptr && map->getData()->getCurrent() != nullptr) {
                    nodeLeft = map->getData()->getCurrent()->id;
                }
            } else if (onTheMap && labelAfterTheMap < 0) {
                labelAfterTheMap = moment.label;
            }
        });
    EXPECT_FALSE(moved.has_value()) << "the true run's replay moved at " << moved.value_or("");
    EXPECT_EQ(nodeLeft, entry.node) << "the node the cursor stood on as she left the map";
    EXPECT_EQ(labelAfterTheMap, entry.label);
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    TrueRun, NodesInPlay,
    ::testing::Values(NodeEntered{"1_garden", 101, morva::LABEL_STAGE_S1},
                      NodeEntered{"2_ex2", 102, morva::LABEL_STAGE_EX2},
                      NodeEntered{"3_ex3", 103, morva::LABEL_STAGE_EX3},
                      NodeEntered{"5_ex4", 104, morva::LABEL_STAGE_EX4},
                      NodeEntered{"6_stage6", 6, morva::LABEL_STAGE6}),
    [](const auto& info) { return std::string(info.param.link).substr(2); });

}  // namespace
