/*
 * Checks how a change of room is chosen and played: createDefaultShifter() turns an exit and a
 * flag for a jumping view into a scroll, a covered change or null. Each test then drives the
 * shifter by hand, begin() first and then step() frame by frame, against a fake link that stands
 * for the scene. The fake's public fields carry the results back: the state word, the effects
 * handed over and the rooms drawn. Setting finished_ is how a test ends an effect, since no real
 * layer runs here.
 */
#include "action/stage/StageMap.h"
#include "action/stage/shift/EffectMapShifter.h"
#include "action/stage/shift/MapShifter.h"
#include "action/stage/shift/ShiftLink.h"
#include "action/stage/shift/ShifterChoice.h"
#include "adventure/effect/AlphaShiftEffect.h"
#include "adventure/effect/CurtainEffect.h"
#include "tests/action/MemoryLines.h"
#include "classlib/dxt/DirectGraphics.h"
#include "tests/action/StageTextFixture.h"
#include "tools/datagen/MapFile.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace morva::action::stage::shift;
using morva::action::stage::StageMap;

namespace {

// The scene side of a change of room: its state word and a transition layer
// that keeps the effects it is given.
class FakeShiftLink : public ShiftLink {
public:
    void setActionState(int32_t state) override { state_ = state; }
    void setShiftEffect(std::unique_ptr<kado::adv::effect::ShiftEffect> effect) override
    {
        effects_.push_back(std::move(effect));
    }
    // An effect counts as running while one is held and finished_ is unset. The flag covers the
    // whole list, so an effect handed over while it is set counts as finished at once.
    bool isShiftEffectRunning() const override { return !effects_.empty() && !finished_; }
    void drawMapBack(const StageMap& map, kolt::dxt::DirectGraphics&) override { drawn_.push_back(&map); }
    void drawMapFront(const StageMap& map, kolt::dxt::DirectGraphics&) override { drawn_.push_back(&map); }

    // Starts at a value other than the 0x12 the scroll test expects, so that check proves begin()
    // has set the state.
    int32_t state_ = 0x2;
    bool finished_ = false;
    std::vector<std::unique_ptr<kado::adv::effect::ShiftEffect>> effects_;
    // Back and front drawing share this list, in call order.
    std::vector<const StageMap*> drawn_;
};

class ShifterTest : public morva::test::StageTextFixture {
protected:
    ShifterTest() : from_(800, 600), to_(800, 600)
    {
        // At 32 pixels a tile the old room is 1600 x 800 and the new one 2400 x 1280, both larger
        // than the screen and unequal, so a start taken from the wrong room's size would show.
        loadRoom(from_, 50, 25);
        loadRoom(to_, 75, 40);
    }
    static void loadRoom(StageMap& map, int32_t columns, int32_t rows)
    {
        const auto file = morva::datagen::roomWithLayers(columns, rows, {}, {});
        morva::test::MemoryLines lines(morva::datagen::mapFileLines(file));
        map.load(lines, u"room.dat");
    }

    StageMap from_;
    StageMap to_;
    FakeShiftLink link_;
    const ScreenSize screen_{800, 600};
};

struct ScrollCase {
    const char* name;
    int32_t exit;
    int32_t steps;
    // Signed pixels both cameras move in one frame.
    int32_t dx;
    int32_t dy;
    // Where the new room's view starts (viewAlong 96 across the scroll).
    int32_t startX;
    int32_t startY;
};

class ScrollChoiceTest : public ShifterTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollChoiceTest, ScrollsBothViewsForItsFrames)
{
    const ScrollCase& c = GetParam();
    from_.setCamera(0, 0);
    // With false for the view flag an edge exit scrolls; the same exits with true are covered in
    // CoverChoiceTest.
    auto shifter = createDefaultShifter(c.exit, false, screen_, &from_, &to_, 96);
    auto* scroll = dynamic_cast<MapShifter*>(shifter.get());
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(to_.getCameraX(), c.startX);
    EXPECT_EQ(to_.getCameraY(), c.startY);
    EXPECT_EQ(scroll->getStepCount(), c.steps);
    EXPECT_EQ(scroll->getDx(), c.dx);
    EXPECT_EQ(scroll->getDy(), c.dy);

    scroll->begin(&link_);
    EXPECT_EQ(link_.state_, 0x12) << "play stops while the rooms scroll";
    // Starts at 1 because the step() that returns true ends the loop uncounted: 19 false results
    // and the last true one make 20 frames.
    int frames = 1;
    while (!scroll->step()) {
        ++frames;
        // Keeps a scroll that never ends from hanging the test.
        ASSERT_LT(frames, 1000);
    }
    EXPECT_EQ(frames, c.steps);
    EXPECT_TRUE(scroll->isFinished());
    EXPECT_EQ(from_.getCameraX(), c.dx * c.steps);
    EXPECT_EQ(from_.getCameraY(), c.dy * c.steps);
    // The new view ends flush with the edge entered: Right goes from -800 by 40 * 20 to 0, Left
    // from 2400 by -40 * 20 to 1600, which is 2400 less the screen's 800.
    EXPECT_EQ(to_.getCameraX(), c.startX + c.dx * c.steps);
    EXPECT_EQ(to_.getCameraY(), c.startY + c.dy * c.steps);
}

// The new room is 2400 x 1280 pixels.
const ScrollCase kScrollCases[] = {
    {"Right", EXIT_RIGHT, 20, 40, 0, -800, 96},
    {"Left", EXIT_LEFT, 20, -40, 0, 2400, 96},
    {"Down", EXIT_BOTTOM, 20, 0, 30, 96, -600},
    {"Up", EXIT_TOP, 20, 0, -30, 96, 1280},
};

INSTANTIATE_TEST_SUITE_P(Exits, ScrollChoiceTest, ::testing::ValuesIn(kScrollCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CoverCase {
    const char* name;
    int32_t exit;
    bool viewClassChanged;
    // True expects a curtain, false an alpha wipe.
    bool curtain;
};

class CoverChoiceTest : public ShifterTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverChoiceTest, ChangesUnderCover)
{
    const CoverCase& c = GetParam();
    auto shifter = createDefaultShifter(c.exit, c.viewClassChanged, screen_, &from_, &to_, 0);
    auto* cover = dynamic_cast<EffectMapShifter*>(shifter.get());
    ASSERT_NE(cover, nullptr);
    cover->begin(&link_);
    // begin() itself hands over the out-effect, before the first step().
    ASSERT_EQ(link_.effects_.size(), 1u);
    const auto& out = *link_.effects_[0];
    EXPECT_FALSE(out.isIn());
    EXPECT_EQ(out.getColor().getARGB(), 0xFF000000u);
    if (c.curtain) {
        EXPECT_NE(dynamic_cast<const kado::adv::effect::CurtainEffect*>(&out), nullptr);
    } else {
        EXPECT_NE(dynamic_cast<const kado::adv::effect::AlphaShiftEffect*>(&out), nullptr);
    }
}

// The door is covered even with the flag false; the edges need it true.
const CoverCase kCoverCases[] = {
    {"Door", EXIT_DOOR, false, true},
    {"RightWithAJump", EXIT_RIGHT, true, false},
    {"LeftWithAJump", EXIT_LEFT, true, false},
    {"DownWithAJump", EXIT_BOTTOM, true, false},
    {"UpWithAJump", EXIT_TOP, true, false},
};

INSTANTIATE_TEST_SUITE_P(Exits, CoverChoiceTest, ::testing::ValuesIn(kCoverCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SoftWipeCase {
    const char* name;
    int32_t exit;
    bool vertical;
    bool reversed;
};

class SoftWipePairTest : public ShifterTest, public ::testing::WithParamInterface<SoftWipeCase> {};

// Both effects of an edge exit's cover, out then in, black, along the exit.
TEST_P(SoftWipePairTest, OutThenInAlongTheExit)
{
    const SoftWipeCase& c = GetParam();
    auto shifter = createDefaultShifter(c.exit, true, screen_, &from_, &to_, 0);
    ASSERT_NE(shifter, nullptr);
    shifter->begin(&link_);
    // Set before the first step(), so that step finds the out-effect over, switches rooms and
    // hands over the in-effect. The list is not cleared, which leaves out at index 0 and in at
    // index 1.
    link_.finished_ = true;
    ASSERT_TRUE(shifter->step());
    ASSERT_EQ(link_.effects_.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto* wipe = dynamic_cast<const kado::adv::effect::AlphaShiftEffect*>(link_.effects_[i].get());
        ASSERT_NE(wipe, nullptr);
        EXPECT_EQ(wipe->isIn(), i == 1);
        EXPECT_EQ(wipe->isVertical(), c.vertical);
        EXPECT_EQ(wipe->isReversed(), c.reversed);
        EXPECT_EQ(wipe->getColor().getARGB(), 0xFF000000u);
    }
}

const SoftWipeCase kSoftWipeCases[] = {
    {"Right", EXIT_RIGHT, false, false},
    {"Left", EXIT_LEFT, false, true},
    {"Bottom", EXIT_BOTTOM, true, false},
    {"Top", EXIT_TOP, true, true},
};

INSTANTIATE_TEST_SUITE_P(Exits, SoftWipePairTest, ::testing::ValuesIn(kSoftWipeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShifterTest, UnclassifiedExitHasNoShifter)
{
    // An exit value outside the known ones gives null whichever way the flag stands, so a caller
    // has to test the result before begin().
    EXPECT_EQ(createDefaultShifter(1, false, screen_, &from_, &to_, 0), nullptr);
    EXPECT_EQ(createDefaultShifter(7, true, screen_, &from_, &to_, 0), nullptr);
}

TEST_F(ShifterTest, LongScrollMovesEightPixelsForAHundredFrames)
{
    RightMapShifter scroll(LONG_SCROLL_STEPS, screen_, &from_, &to_);
    // The screen's 800 pixels over 100 steps give 8 a frame; a scroll to the left has the same
    // size with a minus sign.
    EXPECT_EQ(scroll.getDelta(), 8);
    EXPECT_EQ(scroll.getStepCount(), 100);
    LeftMapShifter left(LONG_SCROLL_STEPS, screen_, &from_, &to_);
    EXPECT_EQ(left.getDelta(), -8);
}

TEST_F(ShifterTest, ScrollDrawsTheOldRoomThenTheNew)
{
    DownMapShifter scroll(screen_, &from_, &to_);
    scroll.begin(&link_);
    kolt::dxt::DirectGraphics graphics(device());
    scroll.drawBack(graphics);
    // The whole list is compared, so a room drawn twice or in the other order fails too.
    EXPECT_EQ(link_.drawn_, (std::vector<const StageMap*>{&from_, &to_}));
}

TEST_F(ShifterTest, CoveredChangeRunsInThreePhases)
{
    auto shifter = createDefaultShifter(EXIT_DOOR, false, screen_, &from_, &to_, 0);
    shifter->begin(&link_);
    EXPECT_FALSE(shifter->isScrolling());
    // Out: the layer still covers the screen.
    EXPECT_FALSE(shifter->step());
    EXPECT_FALSE(shifter->isFinished());
    link_.finished_ = true;
    link_.effects_.clear();  // the layer dropped the finished out-effect
    // Switch: once, with the in-effect handed over.
    EXPECT_TRUE(shifter->step());
    ASSERT_EQ(link_.effects_.size(), 1u);
    EXPECT_TRUE(link_.effects_[0]->isIn());
    // Without this reset the fake would report the new in-effect as already finished.
    link_.finished_ = false;
    EXPECT_FALSE(shifter->isFinished()) << "the in-effect still runs";
    EXPECT_FALSE(shifter->step());
    // In: over when the layer has finished the in-effect too.
    link_.finished_ = true;
    // The closing step returns false, so the end of a covered change is read from isFinished(),
    // not from step().
    EXPECT_FALSE(shifter->step());
    EXPECT_TRUE(shifter->isFinished());
}

}  // namespace
