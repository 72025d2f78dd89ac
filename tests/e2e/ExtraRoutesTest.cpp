#include "action/obj/CharaObject.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/scene/stages/StageSceneSteps.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"
#include "action/stage/data/BoardData.h"
#include "records/data/PlayerData.h"
#include "shell/scene/SceneLabel.h"
#include "shell/stgselect/SelectStageData.h"
#include "shell/stgselect/SelectStageNode.h"
#include "shell/stgselect/SelectStageScene.h"
#include "tests/e2e/common/Chain.h"
#include "tests/e2e/common/LinkReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using morva::action::ActionScene;
using morva::stgselect::SelectStageScene;
using morva::test::Moment;
using Progress = morva::action::data::PlayerData;

namespace {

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
                      NodeEntered{"6_stage6", 6, morva::LABEL_STAGE6},
                      NodeEntered{"7_stage7", 7, morva::LABEL_STAGE7}),
    [](const auto& info) { return std::string(info.param.link).substr(2); });

}  // namespace
