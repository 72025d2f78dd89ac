#include "action/cmp/TalkDisplay.h"
#include "action/stage/data/TalkData.h"
#include "tests/action/StageTextFixture.h"

#include <gtest/gtest.h>

using morva::action::cmp::TalkDisplay;
using morva::action::cmp::TalkPortrait;
using morva::action::stage::data::TalkData;
using morva::action::stage::data::TalkList;

namespace {

// One frame of the trace: the message index and both portraits' states.
struct Frame {
    int32_t index;
    int32_t player;
    int32_t enemy;
    bool operator==(const Frame&) const = default;
};

class TalkDisplayTest : public morva::test::StageTextFixture {
protected:
    static constexpr int kFrameLimit = 3000;

    TalkDisplayTest()
    {
        writePicture("p1.png", 64, 96);
        writePicture("p2.png", 48, 96);
        writePicture("e1.png", 80, 96);
        display_.layout(800, 600);
    }
    TalkData& load(std::vector<std::u16string> lines)
    {
        morva::test::MemoryLines reader(std::move(lines));
        readTalkLines(device(), reader, talks_);
        EXPECT_EQ(talks_.size(), 1u);
        return *talks_.back();
    }
    // Runs the talk to its end; `advance` says for each frame whether the key is down.
    std::vector<Frame> run(TalkData& talk, const std::function<bool(int)>& advance)
    {
        display_.start(&talk);
        std::vector<Frame> trace;
        for (int frame = 0; frame < kFrameLimit; ++frame) {
            const bool done = display_.update(advance(frame));
            trace.push_back({display_.getIndex(), display_.getPlayerDisplayer()->getState(),
                             display_.getEnemyDisplayer()->getState()});
            if (done) {
                return trace;
            }
        }
        ADD_FAILURE() << "the talk never finished";
        return trace;
    }
    // How many frames in a row the portrait stayed in the state, first run.
    static int runLength(const std::vector<Frame>& trace, bool player, int32_t state)
    {
        int length = 0;
        for (const Frame& frame : trace) {
            const int32_t s = player ? frame.player : frame.enemy;
            if (s == state) {
                ++length;
            } else if (length > 0) {
                break;
            }
        }
        return length;
    }

    TalkList talks_;
    TalkDisplay display_;
};

const std::vector<std::u16string> kTalk{
    u"data(id:10, areaid:1, posi:2, posj:3)", u"{", u"init_player p1.png p2.png", u"init_enemy e1.png",
    u"talk player p1.png 1", u"[", u"first", u"]", u"talk enemy null 1", u"[", u"second", u"]",
    u"talk player p2.png 2", u"[", u"third", u"]", u"}",
};

TEST_F(TalkDisplayTest, LayoutForTheScreen)
{
    EXPECT_EQ(display_.getPlayerDisplayer()->frontPosition(), (TalkPortrait::Point{-56, 100}));
    EXPECT_EQ(display_.getEnemyDisplayer()->frontPosition(), (TalkPortrait::Point{364, 100}));
    EXPECT_EQ(display_.getPlayerBalloon()->getPictureX(), 250);
    EXPECT_EQ(display_.getPlayerBalloon()->getPictureY(), 350);
    EXPECT_EQ(display_.getPlayerBalloon()->getTextX(), 270);
    EXPECT_EQ(display_.getPlayerBalloon()->getTextY(), 500);
    EXPECT_EQ(display_.getEnemyBalloon()->getPictureX(), 30);
    EXPECT_EQ(display_.getEnemyBalloon()->getTextX(), 50);
    EXPECT_EQ(display_.getEnemyBalloon()->getTextY(), 500);
}

TEST_F(TalkDisplayTest, SwapCurves)
{
    const TalkPortrait& portrait = *display_.getPlayerDisplayer();
    EXPECT_EQ(portrait.getCurveSteps(), 11);
    EXPECT_EQ(portrait.getCurve(0), (std::vector<int32_t>{0, 37, 51, 61, 69, 75, 80, 83, 86, 88, 89, 90}));
    EXPECT_EQ(portrait.getCurve(1), (std::vector<int32_t>{90, 53, 39, 29, 21, 15, 10, 7, 4, 2, 1, 0}));
    EXPECT_EQ(portrait.getCurve(2), (std::vector<int32_t>{100, 56, 40, 28, 20, 13, 8, 4, 2, 0, 0, 0}));
}

TEST_F(TalkDisplayTest, TraceOfATalkEnds)
{
    TalkData& talk = load(kTalk);
    // The key goes down now and then, never held.
    const std::vector<Frame> trace = run(talk, [](int frame) { return frame % 40 == 39; });
    EXPECT_TRUE(talk.isShown());
    EXPECT_EQ(runLength(trace, true, TalkPortrait::STATE_SLIDE_IN), 12) << "64 pixels at 5 a frame";
    EXPECT_EQ(runLength(trace, false, TalkPortrait::STATE_SLIDE_IN), 15) << "80 pixels at 5 a frame";
    // The first message comes without the key once both sides have slid in.
    ASSERT_GT(trace.size(), 16u);
    EXPECT_EQ(trace[15].player, TalkPortrait::STATE_BRIGHTEN);
    EXPECT_EQ(runLength(trace, true, TalkPortrait::STATE_SWAP), 11) << "face 2 comes forward along the curves";
    EXPECT_EQ(runLength(trace, true, TalkPortrait::STATE_SLIDE_OUT), 18) << "the closing frame, then 3 pixels a frame up to 32 + 20";
    EXPECT_EQ(trace.back(), (Frame{3, TalkPortrait::STATE_HIDDEN, TalkPortrait::STATE_HIDDEN}));
    EXPECT_FALSE(display_.getPlayerBalloon()->isShown());
}

TEST_F(TalkDisplayTest, HoldingTheKeySkipsButEveryMessageIsShown)
{
    TalkData& talk = load(kTalk);
    const std::vector<Frame> trace = run(talk, [](int) { return true; });
    EXPECT_TRUE(talk.isShown());
    std::vector<int32_t> indexes;
    for (const Frame& frame : trace) {
        if (indexes.empty() || indexes.back() != frame.index) {
            indexes.push_back(frame.index);
        }
    }
    EXPECT_EQ(indexes, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_LT(trace.size(), 60u);
}

struct EndingCase {
    const char* name;
    std::vector<std::u16string> lines;
};

class TalkAlwaysEndsTest : public TalkDisplayTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(TalkAlwaysEndsTest, Finishes)
{
    TalkData& talk = load(GetParam().lines);
    run(talk, [](int frame) { return frame % 5 == 4; });
    EXPECT_TRUE(talk.isShown());
}

const EndingCase kEndingCases[] = {
    {"NoMessages", {u"data(id:1)", u"{", u"init_player p1.png", u"init_enemy e1.png", u"}"}},
    {"UnknownFaceNumberWithPicture",
     {u"data(id:1)", u"{", u"init_player p1.png", u"talk player p2.png 7", u"[", u"a", u"]", u"}"}},
    {"FaceTwoOfASideWithOneFace",
     {u"data(id:1)", u"{", u"init_player p1.png", u"init_enemy e1.png", u"talk enemy e1.png 2", u"[", u"a", u"]",
      u"}"}},
    {"SideWithoutFacesSpeaks",
     {u"data(id:1)", u"{", u"init_player p1.png", u"talk enemy null 1", u"[", u"a", u"]", u"talk player null 1",
      u"[", u"b", u"]", u"}"}},
    {"SideWithoutFacesGetsAPicture",
     {u"data(id:1)", u"{", u"init_player p1.png", u"talk enemy e1.png 1", u"[", u"a", u"]", u"}"}},
};

INSTANTIATE_TEST_SUITE_P(Talks, TalkAlwaysEndsTest, ::testing::ValuesIn(kEndingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TalkDisplayTest, SideWithoutPortraitsSlidesInFastWithThePicture)
{
    TalkData& talk = load({u"data(id:1)", u"{", u"init_player p1.png", u"talk enemy e1.png 1", u"[", u"a", u"]", u"}"});
    display_.start(&talk);
    int frames = 0;
    while (display_.getEnemyDisplayer()->getState() != TalkPortrait::STATE_FAST_SLIDE_IN && frames < 100) {
        display_.update(false);
        ++frames;
    }
    EXPECT_EQ(display_.getEnemyDisplayer()->getFrontFace(), talk.getMessages()[0]->getPicture());
    EXPECT_EQ(display_.getEnemyDisplayer()->getFrontFace()->getAlpha(), 255);
}

TEST_F(TalkDisplayTest, SwapWithoutACurveUsesTheWaitingCurve)
{
    TalkPortrait portrait(true, 0, 100);
    kolt::dxt::material::Texture first;
    kolt::dxt::material::Texture second;
    first.create(device(), 64, 64, 0xFFFFFFFF);
    second.create(device(), 64, 64, 0xFFFFFFFF);
    portrait.setFaces(&first, &second);  // sliding in: neither waiting nor speaking
    portrait.changeFace(2, nullptr);
    portrait.changeFace(2, &second);
    ASSERT_EQ(portrait.getState(), TalkPortrait::STATE_SPEAKING);
    portrait.setFaces(&first, &second);
    portrait.changeFace(2, &second);
    ASSERT_EQ(portrait.getState(), TalkPortrait::STATE_SWAP);
    EXPECT_EQ(portrait.backPosition().y, 100 - 100 + portrait.getCurve(2)[0]);
}

TEST_F(TalkDisplayTest, ClosingWithoutFacesHidesAtOnce)
{
    TalkPortrait portrait(false, 0, 0);
    portrait.changeFace(1, nullptr);
    ASSERT_EQ(portrait.getState(), TalkPortrait::STATE_SPEAKING);
    portrait.close();
    EXPECT_EQ(portrait.getState(), TalkPortrait::STATE_HIDDEN);
}

TEST_F(TalkDisplayTest, RestartHidesBothSides)
{
    TalkData& talk = load(kTalk);
    display_.start(&talk);
    for (int i = 0; i < 30; ++i) {
        display_.update(false);
    }
    display_.restart();
    EXPECT_EQ(display_.getIndex(), 0);
    EXPECT_EQ(display_.getPlayerDisplayer()->getState(), TalkPortrait::STATE_HIDDEN);
    EXPECT_EQ(display_.getEnemyDisplayer()->getFrontFace(), nullptr);
}

}  // namespace

namespace {

// A later talk that gives one side no portraits: that side still holds the
// faces of the earlier talk, hidden, and its first message (face 1, with a
// picture) must bring it in rather than wait for it for good.
TEST_F(TalkDisplayTest, LaterTalkBringsInASideThatKeptItsFaces)
{
    morva::test::MemoryLines reader({
        u"data(id:1)", u"{", u"init_player p1.png", u"init_enemy e1.png", u"talk enemy null 1", u"[", u"a", u"]", u"}",
        u"data(id:2)", u"{", u"init_player p1.png", u"talk enemy e1.png 1", u"[", u"b", u"]", u"}",
    });
    readTalkLines(device(), reader, talks_);
    ASSERT_EQ(talks_.size(), 2u);
    run(*talks_[0], [](int frame) { return frame % 5 == 4; });
    ASSERT_TRUE(talks_[0]->isShown());
    ASSERT_EQ(display_.getEnemyDisplayer()->getState(), TalkPortrait::STATE_HIDDEN);
    ASSERT_NE(display_.getEnemyDisplayer()->getFrontFace(), nullptr) << "the faces stay until new ones are set";

    const std::vector<Frame> trace = run(*talks_[1], [](int frame) { return frame % 5 == 4; });
    EXPECT_TRUE(talks_[1]->isShown());
    EXPECT_GT(runLength(trace, false, TalkPortrait::STATE_FAST_SLIDE_IN), 0);
    EXPECT_GT(runLength(trace, false, TalkPortrait::STATE_STEP_BACK), 0) << "it spoke, then closed";
}

}  // namespace
