/*
 * Checks the stage select map: which nodes and trajectories a progress record opens, how the
 * cursor walks between nodes, and how the explanation of the current node waits, slides in and
 * leaves. Most tests set the map up with build() and then advance it with frame(), one update at a
 * time with the named buttons pushed. The explanation is timed in frames, so an additional frame()
 * in a test shifts the states it checks.
 */
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/dxt/material/Texture.h"
#include "records/data/PlayerData.h"
#include "shell/stgselect/SelectStageData.h"
#include "tests/shell/FrontEndPictures.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using morva::action::data::PlayerData;
using morva::stgselect::SelectStageData;
using morva::stgselect::SelectStageNode;
namespace event = kolt::dxt::event;

// Input whose buttons read pushed in the frames a test names.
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

class StageMap : public morva::test::FrontEndPictures {
protected:
    void build(const PlayerData& progress, int cursor = 0)
    {
        // The pictures have to be on disk before create reads them. The cursor goes last, after
        // the progress has opened its nodes and the state has been set; placing it moves the state
        // on to STATE_CURSOR_PLACED.
        writeStageSelectPictures();
        data.create(device());
        data.applyProgress(progress);
        data.setState(SelectStageData::STATE_CREATED);
        data.setCursor(cursor);
    }

    void frame(std::set<int> pushed = {})
    {
        // Replaced on every call, so a push lasts one frame and a plain frame() has nothing
        // pushed.
        input.pushed = std::move(pushed);
        data.update(&input);
    }

    // Ids come in the map's own node order, not sorted: nodes 101 to 104 stand between 0 and 1,
    // and the expected lists follow that.
    std::vector<int> openNodes() const
    {
        std::vector<int> ids;
        for (const auto& node : data.getNodes()) {
            if (node->open) {
                ids.push_back(node->id);
            }
        }
        return ids;
    }

    std::vector<std::pair<int, int>> visibleLoci() const
    {
        std::vector<std::pair<int, int>> ends;
        for (const auto& locus : data.getLoci()) {
            if (locus->visible) {
                ends.emplace_back(locus->from, locus->to);
            }
        }
        return ends;
    }

    SelectStageData data;
    PushedInput input;
};

struct OpenCase {
    std::string name;
    // Pointers to the bool members of the record, so a case lists just the flags that are to be
    // set.
    std::vector<bool PlayerData::*> flags;
    std::vector<int> open;
    std::vector<std::pair<int, int>> loci;
};

void PrintTo(const OpenCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenRules : public StageMap, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenRules, NodesAndTrajectoriesFollowTheProgress)
{
    PlayerData progress;
    for (bool PlayerData::*flag : GetParam().flags) {
        progress.*flag = true;
    }
    build(progress);
    EXPECT_EQ(openNodes(), GetParam().open);
    EXPECT_EQ(visibleLoci(), GetParam().loci);
}

// Two open nodes do not by themselves make the trajectory between them visible. In
// stage3_without_stage2 nodes 3 and 103 are both open, yet {3, 103} is hidden and only {0, 1}
// shows; with Stage2 and Stage4 set too, as in story_to_stage4, {3, 103} appears. The pairs are
// compared in the map's own order as well.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenRules,
    ::testing::Values(
        OpenCase{"new_game", {}, {0}, {}},
        OpenCase{"training_cleared", {&PlayerData::Stage1, &PlayerData::StageEx1}, {0, 101, 1}, {{0, 101}, {0, 1}}},
        OpenCase{"stage3_without_stage2", {&PlayerData::Stage1, &PlayerData::Stage3, &PlayerData::StageEx3},
                 {0, 103, 1, 3}, {{0, 1}}},
        OpenCase{"story_to_stage4",
                 {&PlayerData::Stage1, &PlayerData::Stage2, &PlayerData::Stage3, &PlayerData::Stage4,
                  &PlayerData::StageEx3},
                 {0, 103, 1, 2, 3, 4},
                 {{3, 103}, {0, 1}, {1, 2}, {2, 3}, {3, 4}}},
        OpenCase{"everything",
                 {&PlayerData::StageEx1, &PlayerData::StageEx2, &PlayerData::StageEx3, &PlayerData::StageEx4,
                  &PlayerData::Stage1, &PlayerData::Stage2, &PlayerData::Stage3, &PlayerData::Stage4,
                  &PlayerData::Stage5, &PlayerData::Stage6, &PlayerData::Stage7},
                 {0, 101, 102, 103, 104, 1, 2, 3, 4, 5, 6, 7},
                 {{0, 101}, {0, 102}, {3, 103}, {1, 104}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}}}),
    [](const auto& info) { return info.param.name; });

class Everything : public StageMap {
protected:
    void SetUp() override
    {
        PlayerData progress;
        for (bool PlayerData::*flag : {&PlayerData::StageEx1, &PlayerData::StageEx2, &PlayerData::StageEx3,
                                       &PlayerData::StageEx4, &PlayerData::Stage1, &PlayerData::Stage2,
                                       &PlayerData::Stage3, &PlayerData::Stage4, &PlayerData::Stage5,
                                       &PlayerData::Stage6, &PlayerData::Stage7}) {
            progress.*flag = true;
        }
        // Node 6 has open neighbours to the left (7) and below (5), which the walking tests use.
        build(progress, 6);
    }
};

TEST_F(StageMap, NewGameCannotLeaveTheTrainingNode)
{
    build(PlayerData());
    for (int direction : {event::BUTTON_UP, event::BUTTON_DOWN, event::BUTTON_LEFT, event::BUTTON_RIGHT}) {
        // Node 0 is the only open one in a new game, so no direction has anywhere to go.
        frame({direction});
        EXPECT_EQ(data.getCurrent()->id, 0);
    }
    EXPECT_EQ(data.getMarker()->x, 30);
    EXPECT_EQ(data.getMarker()->y, 299);
}

TEST_F(Everything, LinksLeadBothWays)
{
    EXPECT_EQ(data.getCurrent()->id, 6);
    frame({event::BUTTON_LEFT});
    EXPECT_EQ(data.getCurrent()->id, 7);
    frame({event::BUTTON_RIGHT});
    EXPECT_EQ(data.getCurrent()->id, 6);
    frame({event::BUTTON_DOWN});
    EXPECT_EQ(data.getCurrent()->id, 5);
    EXPECT_EQ(data.getMarker()->x, 792);
    EXPECT_EQ(data.getMarker()->y, 342);
}

TEST_F(Everything, UpWinsOverRightInTheSameFrame)
{
    data.setCursor(0);
    frame({event::BUTTON_UP, event::BUTTON_RIGHT});
    EXPECT_EQ(data.getCurrent()->id, 102);
}

TEST_F(StageMap, AnUnknownIdLeavesTheCursorOnTheTrainingNode)
{
    // No node has the id 55; the cursor still counts as placed, on node 0, so the state advances
    // as usual.
    build(PlayerData(), 55);
    EXPECT_EQ(data.getCurrent()->id, 0);
    EXPECT_EQ(data.getMarker()->x, 30);
    EXPECT_EQ(data.getState(), SelectStageData::STATE_CURSOR_PLACED);
}

TEST_F(Everything, TheExplanationWaits36FramesAndSlidesIn11)
{
    const SelectStageNode* node = data.getCurrent();
    // 35 frames leave the wait one short; the 36th starts the slide with alpha still 0. The slide
    // then takes 11 frames: after 10 the picture is already at x 0, and the eleventh turns the
    // state to shown.
    for (int i = 0; i < 35; ++i) {
        frame();
    }
    EXPECT_EQ(node->explanationState, SelectStageNode::EXPLANATION_WAITING);
    frame();
    EXPECT_EQ(node->explanationState, SelectStageNode::EXPLANATION_SLIDING_IN);
    EXPECT_EQ(node->explanation->getAlpha(), 0);
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    EXPECT_EQ(node->explanationState, SelectStageNode::EXPLANATION_SLIDING_IN);
    EXPECT_EQ(node->explanationX, 0);
    frame();
    EXPECT_EQ(node->explanationState, SelectStageNode::EXPLANATION_SHOWN);
    EXPECT_EQ(node->explanationX, 0);
    EXPECT_EQ(node->explanation->getAlpha(), 255);
}

TEST_F(Everything, MovingAwayAndBackWhileTheExplanationLeavesStartsItOver)
{
    SelectStageNode* six = data.findNode(6);
    // 36 frames of waiting and 11 of sliding in make 47.
    for (int i = 0; i < 47; ++i) {
        frame();
    }
    ASSERT_EQ(six->explanationState, SelectStageNode::EXPLANATION_SHOWN);
    frame({event::BUTTON_LEFT});
    EXPECT_EQ(six->explanationState, SelectStageNode::EXPLANATION_SLIDING_OUT);
    // One more frame of sliding out, so the return comes while the explanation is still on its
    // way. It is put back to its start position and has to wait its full 36 frames again, hence
    // the second run of 47.
    frame();
    frame({event::BUTTON_RIGHT});
    EXPECT_EQ(data.getCurrent(), six);
    EXPECT_EQ(six->explanationState, SelectStageNode::EXPLANATION_WAITING);
    EXPECT_EQ(six->explanationX, SelectStageNode::EXPLANATION_START_X);
    EXPECT_EQ(headless().boxRecorder().records().size(), 0u) << "no guard box";
    for (int i = 0; i < 47; ++i) {
        frame();
    }
    EXPECT_EQ(six->explanationState, SelectStageNode::EXPLANATION_SHOWN);
    // Node 7 was left again long before its 36 frames of waiting were over.
    EXPECT_EQ(data.findNode(7)->explanationState, SelectStageNode::EXPLANATION_HIDDEN);
}

TEST_F(StageMap, AMissingTrajectoryShowsABoxAndIsNotDrawn)
{
    expectBox(u"SelectStageData::setNextStageData()");
    writeStageSelectPictures();
    std::filesystem::remove("image/stage/locus_Tr-Stg1.kte");
    data.create(device());
    const auto shown = headless().boxRecorder().records();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].request.caption, u"SelectStageData::setNextStageData()");
    EXPECT_EQ(shown[0].request.text, u"軌跡イメージを読み込めませんでした。：image\\stage\\locus_Tr-Stg1.kte");
    // Index 4 is the trajectory from node 0 to node 1, the fifth pair of the everything case. The
    // entry stays in the list without a picture, so the indexes after it do not shift.
    EXPECT_EQ(data.getLoci()[4]->picture, nullptr);
}

// A trajectory picture that is there but cannot be read is decoration lost
// as a missing one is: the same box, and the map is built without it.
TEST_F(StageMap, ADamagedTrajectoryShowsTheSameBoxAndIsNotDrawn)
{
    expectBox(u"SelectStageData::setNextStageData()");
    writeStageSelectPictures();
    morva::test::damageFile("image/stage/locus_Tr-Stg1.kte", morva::test::Damage::BadZlib);
    data.create(device());
    const auto shown = headless().boxRecorder().records();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].request.caption, u"SelectStageData::setNextStageData()");
    EXPECT_EQ(shown[0].request.text, u"軌跡イメージを読み込めませんでした。：image\\stage\\locus_Tr-Stg1.kte");
    EXPECT_EQ(data.getLoci()[4]->picture, nullptr);
}

}  // namespace
