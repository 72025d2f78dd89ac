/*
 * Plays short scripted conversations through the two-sided talk display and compares states,
 * positions, alpha and draw order with values worked out by hand. The talk tests write small
 * pictures, parse lines into talks, hand one to start() and call update() once a frame until it
 * reports the end. The portrait tests leave the display out: a setup function brings a lone
 * TalkPortrait into one state through its own calls, and counted updates then show where its faces
 * stand or how long the step lasts.
 */
#include "action/cmp/TalkDisplay.h"
#include "action/stage/data/TalkData.h"
#include "classlib/dxt/DirectGraphics.h"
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

// GoogleTest builds this fixture anew for each test, so the pictures are on disk before a test
// parses lines that name them, and the display is laid out before a talk starts.
class TalkDisplayTest : public morva::test::StageTextFixture {
protected:
    // Bounds run(), so that a talk which never reports its end becomes a failed test instead of a
    // hang.
    static constexpr int kFrameLimit = 3000;

    TalkDisplayTest()
    {
        // The widths feed the expected frame counts below: sides slide in over their picture's
        // width, 64 pixels for p1 and 80 for e1, so changing one here changes those numbers.
        writePicture("p1.png", 64, 96);
        writePicture("p2.png", 48, 96);
        writePicture("e1.png", 80, 96);
        display_.layout(800, 600);
    }
    // Parses the lines into talks_ and hands back the talk found there. The count must be 1, so a
    // test that needs two talks reads them itself. The reference points into what talks_ holds and
    // must not outlive the fixture.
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
            // Recorded after the update and before the return, so the last entry is the state in
            // which the talk ended.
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
        // Zero means the state was never seen. Frames before the first run are passed over, and a
        // later run of the same state is not added.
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

    // Members are destroyed in reverse order, so display_ goes before the talks it was started
    // with by address.
    TalkList talks_;
    TalkDisplay display_;
};

// Three messages: the player with face 1, the enemy with null in place of a picture, then the
// player with face 2, which forces a swap. Tests that use this talk depend on that order and on
// both sides having faces from the init lines.
const std::vector<std::u16string> kTalk{
    u"data(id:10, areaid:1, posi:2, posj:3)", u"{", u"init_player p1.png p2.png", u"init_enemy e1.png",
    u"talk player p1.png 1", u"[", u"first", u"]", u"talk enemy null 1", u"[", u"second", u"]",
    u"talk player p2.png 2", u"[", u"third", u"]", u"}",
};

// Expected places on an 800 by 600 screen. The player's text starts 20 pixels right of and 150
// below its balloon picture (250 + 20, 350 + 150), and the enemy's text is inset by the same 20
// (30 + 20). The player's portrait rests partly beyond the left edge, hence the negative x.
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

// Eleven steps need twelve entries because both ends are included. The values are offsets added to
// the y of the back place, which is 100 above the resting place. Curve 0 ends at 90, the speaking
// height; curve 1 starts from that height and curve 2 from the full 100 of a waiting face, and
// both run down to 0.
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
    // The update that finishes a step already records the next state. At 5 pixels a frame 64
    // pixels take 13 updates, which leaves 12 sliding entries, and 80 pixels take 16, which leaves
    // 15.
    EXPECT_EQ(runLength(trace, true, TalkPortrait::STATE_SLIDE_IN), 12) << "64 pixels at 5 a frame";
    EXPECT_EQ(runLength(trace, false, TalkPortrait::STATE_SLIDE_IN), 15) << "80 pixels at 5 a frame";
    // The first message comes without the key once both sides have slid in.
    ASSERT_GT(trace.size(), 16u);
    // Entry 15 is the sixteenth update, the one in which the enemy arrives. The player has been in
    // place since the thirteenth but starts to brighten only now, and the key first goes down at
    // frame 39.
    EXPECT_EQ(trace[15].player, TalkPortrait::STATE_BRIGHTEN);
    EXPECT_EQ(runLength(trace, true, TalkPortrait::STATE_SWAP), 11) << "face 2 comes forward along the curves";
    EXPECT_EQ(runLength(trace, true, TalkPortrait::STATE_SLIDE_OUT), 18) << "the closing frame, then 3 pixels a frame up to 32 + 20";
    // The index has moved past the last message, so it equals the number of messages.
    EXPECT_EQ(trace.back(), (Frame{3, TalkPortrait::STATE_HIDDEN, TalkPortrait::STATE_HIDDEN}));
    EXPECT_FALSE(display_.getPlayerBalloon()->isShown());
}

// Holding the key cuts the animations short, yet the index must still pass through each message in
// turn.
TEST_F(TalkDisplayTest, HoldingTheKeySkipsButEveryMessageIsShown)
{
    TalkData& talk = load(kTalk);
    const std::vector<Frame> trace = run(talk, [](int) { return true; });
    EXPECT_TRUE(talk.isShown());
    std::vector<int32_t> indexes;
    for (const Frame& frame : trace) {
        // Only changes of the index are kept, so a skipped message would leave a gap in the list
        // and a step backwards would add an entry.
        if (indexes.empty() || indexes.back() != frame.index) {
            indexes.push_back(frame.index);
        }
    }
    EXPECT_EQ(indexes, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_LT(trace.size(), 60u);
}

struct EndingCase {
    // Becomes part of the test's name, so it has to be unique within its table and free of spaces
    // and punctuation, as GoogleTest requires.
    const char* name;
    std::vector<std::u16string> lines;
};

class TalkAlwaysEndsTest : public TalkDisplayTest, public ::testing::WithParamInterface<EndingCase> {};

// Odd but readable talks must still reach their end and be marked as shown. What happens on the
// way is not compared; run() reports the failure if the frame limit is hit.
TEST_P(TalkAlwaysEndsTest, Finishes)
{
    TalkData& talk = load(GetParam().lines);
    // The key goes down on every fifth frame and is released in between, so messages can advance
    // without the key being held.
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

// The enemy has no init line, so it has no face to slide in at the start. Its first message has to
// bring the side in, using the message's own picture as the front face at full alpha.
TEST_F(TalkDisplayTest, SideWithoutPortraitsSlidesInFastWithThePicture)
{
    TalkData& talk = load({u"data(id:1)", u"{", u"init_player p1.png", u"talk enemy e1.png 1", u"[", u"a", u"]", u"}"});
    display_.start(&talk);
    int frames = 0;
    // The bound of 100 frames ends the loop if the state never comes; the checks after it then
    // decide the result.
    while (display_.getEnemyDisplayer()->getState() != TalkPortrait::STATE_FAST_SLIDE_IN && frames < 100) {
        display_.update(false);
        ++frames;
    }
    EXPECT_EQ(display_.getEnemyDisplayer()->getFrontFace(), talk.getMessages()[0]->getPicture());
    EXPECT_EQ(display_.getEnemyDisplayer()->getFrontFace()->getAlpha(), 255);
}

// A swap normally starts from waiting or speaking, and each has its own curve for the receding
// face. Here it starts while the portrait is still sliding in, and curve 2, the one for waiting,
// is expected.
TEST_F(TalkDisplayTest, SwapWithoutACurveUsesTheWaitingCurve)
{
    TalkPortrait portrait(true, 0, 100);
    kolt::dxt::material::Texture first;
    kolt::dxt::material::Texture second;
    first.create(device(), 64, 64, 0xFFFFFFFF);
    second.create(device(), 64, 64, 0xFFFFFFFF);
    portrait.setFaces(&first, &second);  // sliding in: neither waiting nor speaking
    portrait.changeFace(2, nullptr);
    // Face 2 was already chosen by the call before, so asking for it again leaves the portrait
    // speaking instead of starting a swap.
    portrait.changeFace(2, &second);
    ASSERT_EQ(portrait.getState(), TalkPortrait::STATE_SPEAKING);
    // Setting the faces again puts the first one back in front, so the next request for face 2
    // does start a swap.
    portrait.setFaces(&first, &second);
    portrait.changeFace(2, &second);
    ASSERT_EQ(portrait.getState(), TalkPortrait::STATE_SWAP);
    // The portrait rests at y 100 and the back place is 100 above it. No update has run, so entry
    // 0 of the curve applies: 100 - 100 + 100 = 100, the resting height.
    EXPECT_EQ(portrait.backPosition().y, 100 - 100 + portrait.getCurve(2)[0]);
}

// A side may speak without any face. Closing it then has nothing to step back or slide out, so it
// goes straight to hidden, with no update needed.
TEST_F(TalkDisplayTest, ClosingWithoutFacesHidesAtOnce)
{
    TalkPortrait portrait(false, 0, 0);
    portrait.changeFace(1, nullptr);
    ASSERT_EQ(portrait.getState(), TalkPortrait::STATE_SPEAKING);
    portrait.close();
    EXPECT_EQ(portrait.getState(), TalkPortrait::STATE_HIDDEN);
}

// Unlike a talk that runs to its end, after which a side keeps its faces, a restart in the middle
// of a talk also drops them, so the front face must be null.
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

    // There is no restart() between the two runs, since that would clear the kept faces this test
    // is about.
    const std::vector<Frame> trace = run(*talks_[1], [](int frame) { return frame % 5 == 4; });
    EXPECT_TRUE(talks_[1]->isShown());
    EXPECT_GT(runLength(trace, false, TalkPortrait::STATE_FAST_SLIDE_IN), 0);
    EXPECT_GT(runLength(trace, false, TalkPortrait::STATE_STEP_BACK), 0) << "it spoke, then closed";
}

}  // namespace

namespace {

// One portrait at rest at (100, 200), with a first face 60 and a second face
// 40 pixels wide, brought into a state by the talk's own calls.
using Setup = void (*)(TalkPortrait&, kolt::dxt::material::Texture*, kolt::dxt::material::Texture*);

class TalkPortraitTest : public morva::test::StageTextFixture {
protected:

    TalkPortraitTest()
    {
        // The widths give easy sums: 60 pixels at 5 a frame are 12 updates of sliding in, and half
        // of 60 plus 20 at 3 a frame are 17 of sliding out.
        first_.create(device(), 60, 96, 0xFFFFFFFF);
        second_.create(device(), 40, 96, 0xFFFFFFFF);
    }
    static void frames(TalkPortrait& portrait, int count)
    {
        for (int i = 0; i < count; ++i) {
            portrait.update(false);
        }
    }

    kolt::dxt::material::Texture first_;
    kolt::dxt::material::Texture second_;
};

// These functions build on one another and leave the portrait at the very start of the named
// state, so a case can count its updates from there.
void slidingIn(TalkPortrait& p, kolt::dxt::material::Texture* a, kolt::dxt::material::Texture* b) { p.setFaces(a, b); }
void waiting(TalkPortrait& p, kolt::dxt::material::Texture* a, kolt::dxt::material::Texture* b)
{
    p.setFaces(a, b);
    // One skipping update ends the slide-in whatever the picture's width, which leaves the
    // portrait waiting at its resting place.
    p.update(true);
}
void fastSlidingIn(TalkPortrait& p, kolt::dxt::material::Texture* a, kolt::dxt::material::Texture*)
{
    // No setFaces() comes first: a portrait without faces that is given a picture comes in by the
    // fast slide.
    p.changeFace(1, a);
}
void brightening(TalkPortrait& p, kolt::dxt::material::Texture* a, kolt::dxt::material::Texture* b)
{
    waiting(p, a, b);
    p.changeFace(1, a);
    // Fixes the starting point for the step's count: from 200 at 10 a frame, five updates give
    // 250.
    a->setAlpha(200);
}
void speaking(TalkPortrait& p, kolt::dxt::material::Texture* a, kolt::dxt::material::Texture* b)
{
    waiting(p, a, b);
    // Without a picture the waiting portrait speaks at once, with no brightening in between.
    p.changeFace(1, nullptr);
}
void steppingBack(TalkPortrait& p, kolt::dxt::material::Texture* a, kolt::dxt::material::Texture* b)
{
    speaking(p, a, b);
    // Stepping back takes 10 alpha a frame, so starting from 255 the five updates end at 205.
    a->setAlpha(255);
    p.stepBack();
}
void closingWhileSpeaking(TalkPortrait& p, kolt::dxt::material::Texture* a, kolt::dxt::material::Texture* b)
{
    speaking(p, a, b);
    p.close();
    a->setAlpha(255);
}
void swappingFromSpeaking(TalkPortrait& p, kolt::dxt::material::Texture* a, kolt::dxt::material::Texture* b)
{
    speaking(p, a, b);
    p.changeFace(2, b);
}
void swappingFromWaiting(TalkPortrait& p, kolt::dxt::material::Texture* a, kolt::dxt::material::Texture* b)
{
    waiting(p, a, b);
    p.changeFace(2, b);
}
void slidingOut(TalkPortrait& p, kolt::dxt::material::Texture* a, kolt::dxt::material::Texture* b)
{
    waiting(p, a, b);
    p.close();
}

struct PlaceCase {
    const char* name;
    Setup setup;
    // Must stay below the length of the step, or the portrait has already moved on and the state
    // check fails.
    int updates;
    int32_t state;
    bool left;
    TalkPortrait::Point front;
    TalkPortrait::Point back;
};

class PortraitPlaceTest : public TalkPortraitTest, public ::testing::WithParamInterface<PlaceCase> {};

// Sides mirror in x only. Sliding in from the left, the 60 pixel face is at 100 - 60 + 3 * 5 = 55
// after three updates; from the right it is at 100 + 60 - 15 = 145. Speaking shifts the front face
// 10 pixels inward and 10 up, and brightening or stepping back covers that at 2 pixels a frame.
TEST_P(PortraitPlaceTest, FacesStandWhereTheStateSays)
{
    const PlaceCase& c = GetParam();
    TalkPortrait portrait(c.left, 100, 200);
    c.setup(portrait, &first_, &second_);
    frames(portrait, c.updates);
    ASSERT_EQ(portrait.getState(), c.state);
    EXPECT_EQ(portrait.frontPosition(), c.front);
    EXPECT_EQ(portrait.backPosition(), c.back);
}

// Left side: s = +1, back offset (-100, -100); right side: s = -1, (+100, -100).
const PlaceCase kPlaceCases[] = {
    {"SlideInLeft", slidingIn, 3, TalkPortrait::STATE_SLIDE_IN, true, {55, 200}, {-45, 100}},
    {"SlideInRight", slidingIn, 3, TalkPortrait::STATE_SLIDE_IN, false, {145, 200}, {245, 100}},
    {"WaitingLeft", waiting, 0, TalkPortrait::STATE_WAITING, true, {100, 200}, {0, 100}},
    {"WaitingRight", waiting, 0, TalkPortrait::STATE_WAITING, false, {100, 200}, {200, 100}},
    {"FastSlideInLeft", fastSlidingIn, 1, TalkPortrait::STATE_FAST_SLIDE_IN, true, {60, 190}, {-40, 90}},
    {"FastSlideInRight", fastSlidingIn, 1, TalkPortrait::STATE_FAST_SLIDE_IN, false, {140, 190}, {240, 90}},
    {"BrightenLeft", brightening, 1, TalkPortrait::STATE_BRIGHTEN, true, {102, 198}, {0, 100}},
    {"BrightenRight", brightening, 1, TalkPortrait::STATE_BRIGHTEN, false, {98, 198}, {200, 100}},
    {"SpeakingLeft", speaking, 0, TalkPortrait::STATE_SPEAKING, true, {110, 190}, {0, 100}},
    {"SpeakingRight", speaking, 0, TalkPortrait::STATE_SPEAKING, false, {90, 190}, {200, 100}},
    {"StepBackLeft", steppingBack, 1, TalkPortrait::STATE_STEP_BACK, true, {108, 192}, {0, 100}},
    {"StepBackRight", steppingBack, 1, TalkPortrait::STATE_STEP_BACK, false, {92, 192}, {200, 100}},
    // The front face rises along T0 (37 at step 1); the back one sinks along T1 (53) or T2 (56).
    {"SwapFromSpeakingLeft", swappingFromSpeaking, 1, TalkPortrait::STATE_SWAP, true, {10, 137}, {90, 153}},
    {"SwapFromSpeakingRight", swappingFromSpeaking, 1, TalkPortrait::STATE_SWAP, false, {190, 137}, {110, 153}},
    {"SwapFromWaitingLeft", swappingFromWaiting, 1, TalkPortrait::STATE_SWAP, true, {10, 137}, {90, 156}},
    {"SlideOutLeft", slidingOut, 1, TalkPortrait::STATE_SLIDE_OUT, true, {97, 200}, {-3, 100}},
    {"SlideOutRight", slidingOut, 1, TalkPortrait::STATE_SLIDE_OUT, false, {103, 200}, {203, 100}},
};

INSTANTIATE_TEST_SUITE_P(States, PortraitPlaceTest, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StepCase {
    const char* name;
    Setup setup;
    int32_t state;
    // Updates until the step ends, without and with skip.
    int frames;
    int skippedFrames;
    int32_t next;
    // The front face's alpha when the step has ended (-1: not checked).
    int alphaAfter;
};

class PortraitStepTest : public TalkPortraitTest, public ::testing::WithParamInterface<StepCase> {};

// Runs the step twice, without and with skip, and counts the updates until the state changes. The
// count includes the update that ends the step.
TEST_P(PortraitStepTest, StepLastsItsFrames)
{
    const StepCase& c = GetParam();
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipping" : "not skipping");
        // The portrait is new for each pass but the two textures are shared, so a setup whose step
        // depends on a starting alpha has to set it each time.
        TalkPortrait portrait(true, 100, 200);
        c.setup(portrait, &first_, &second_);
        ASSERT_EQ(portrait.getState(), c.state);
        int count = 0;
        bool ended = false;
        while (portrait.getState() == c.state && count < 1000) {
            // Keeps the result of the last update only, the one that left the state.
            ended = portrait.update(skip);
            ++count;
        }
        EXPECT_EQ(count, skip ? c.skippedFrames : c.frames);
        EXPECT_EQ(portrait.getState(), c.next);
        // The counter is back at 0 when a step ends, so the next one starts its own count from the
        // beginning.
        EXPECT_EQ(portrait.getCounter(), 0);
        EXPECT_EQ(ended, c.next == TalkPortrait::STATE_HIDDEN) << "only the slide-out's end reports the side done";
        if (c.alphaAfter >= 0 && !skip) {
            EXPECT_EQ(portrait.getFrontFace()->getAlpha(), c.alphaAfter);
        }
    }
}

// The fast slide comes from x 40 to the speaking place at 110, passing 60, 80 and 100, so the
// fourth update at 20 pixels ends it. A speaking side that closes steps back first and only then
// slides out, while one that is not closing returns to waiting.
const StepCase kStepCases[] = {
    {"SlideInFivePixels", slidingIn, TalkPortrait::STATE_SLIDE_IN, 12, 1, TalkPortrait::STATE_WAITING, 200},
    {"FastSlideInTwentyPixels", fastSlidingIn, TalkPortrait::STATE_FAST_SLIDE_IN, 4, 1, TalkPortrait::STATE_SPEAKING,
     255},
    {"BrightenTenAlphaAFrame", brightening, TalkPortrait::STATE_BRIGHTEN, 5, 1, TalkPortrait::STATE_SPEAKING, 250},
    {"StepBackToWaiting", steppingBack, TalkPortrait::STATE_STEP_BACK, 5, 1, TalkPortrait::STATE_WAITING, 205},
    {"StepBackWhenClosing", closingWhileSpeaking, TalkPortrait::STATE_STEP_BACK, 5, 1, TalkPortrait::STATE_SLIDE_OUT,
     205},
    {"SwapElevenSteps", swappingFromSpeaking, TalkPortrait::STATE_SWAP, 11, 1, TalkPortrait::STATE_SPEAKING, 255},
    // Half of 60 plus 20 at three pixels a frame; never skipped.
    {"SlideOutThreePixels", slidingOut, TalkPortrait::STATE_SLIDE_OUT, 17, 17, TalkPortrait::STATE_HIDDEN, -1},
};

INSTANTIATE_TEST_SUITE_P(States, PortraitStepTest, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Checks what is drawn, where and in which order, at a moment when one side is moving and the
// other speaks.
TEST_F(TalkDisplayTest, DrawsBothSidesThenBothBalloons)
{
    TalkData& talk = load(kTalk);
    display_.start(&talk);
    // Run until the enemy speaks (second message) with its balloon up.
    int frames = 0;
    while (!(display_.getEnemyDisplayer()->getState() == TalkPortrait::STATE_SPEAKING &&
             display_.getEnemyBalloon()->isShown()) &&
           frames < 500) {
        display_.update(frames % 10 == 9);
        ++frames;
    }
    ASSERT_LT(frames, 500);
    kolt::dxt::DirectGraphics graphics(device());
    // Drops the sprites recorded so far, so the list holds only what this one draw() produces.
    headless().graphicsBackend().clearDraws();
    graphics.startSprite();
    display_.draw(graphics);
    graphics.endSprite();
    std::vector<std::pair<std::string, TalkPortrait::Point>> drawn;
    for (const auto& sprite : headless().graphicsBackend().spriteDraws()) {
        // The text's texture is made at run time, so its sprite is recognised by the label of the
        // second message's texture and given a fixed name.
        const bool text = sprite.texture == talk.getMessages()[1]->getText()->getTexture()->label();
        drawn.emplace_back(text ? "text" : sprite.texture,
                           TalkPortrait::Point{static_cast<int32_t>(sprite.transform.translateX),
                                               static_cast<int32_t>(sprite.transform.translateY)});
    }
    // The player's side is two pixels into its step back, the
    // enemy speaks; the player's balloon is hidden.
    const std::vector<std::pair<std::string, TalkPortrait::Point>> expected{
        {"p2.png", {-156, 0}}, {"p1.png", {-48, 92}}, {"e1.png", {354, 90}}, {"text", {50, 500}}};
    // Comparing whole lists checks order and number too: the player's back face comes before its
    // front face. The player rests at (-56, 100), so its back face is at (-156, 0) and its front
    // face, one update into stepping back from (-46, 90), at (-48, 92). The speaking enemy is at
    // (364 - 10, 100 - 10).
    EXPECT_EQ(drawn, expected);
}

}  // namespace
