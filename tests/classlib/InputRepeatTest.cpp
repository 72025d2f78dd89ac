/*
 * Runs the repeat rules frame by frame without any device. A small subclass returns a word set by
 * the test; update reads it through poll, and getState then tells whether a button counts as
 * pushed, released or neither in that frame. Most behaviour sits in one table of held patterns and
 * expected states, and the remaining tests cover defaults, invalid button bits and settings
 * changed during a press.
 */
#include "classlib/dxt/event/InputRepeat.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kolt::dxt::event;

namespace {

// The repeat rules over a scripted button word.
class ScriptedWord : public InputRepeat {
public:
    bool setup(platform::InputDevices*, platform::Window*) override { return true; }
    int poll() override { return word; }
    int word = 0;
};

// One button over frames: `held` has '1' for a frame with the button in the
// word; `states` has what getState answers after that frame's update:
// 'P' pushed, 'R' released, '.' none.
struct RepeatCase {
    const char* what;
    int mode;
    int interval;
    int delay;
    int maximum;
    std::string held;
    std::string states;
};

void PrintTo(const RepeatCase& c, std::ostream* os)
{
    *os << c.what;
}

// Frames are counted from 1, as in the table: pushedOn(9, {5, 8}) gives "....P..P.". Each number
// must lie between 1 and frames, since the index is not checked.
std::string pushedOn(int frames, std::vector<int> pushed)
{
    std::string states(frames, '.');
    for (int frame : pushed) {
        states[frame - 1] = 'P';
    }
    return states;
}

class RepeatModes : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatModes, GiveTheirPushesAndReleases)
{
    const RepeatCase& c = GetParam();
    ScriptedWord input;
    input.setRepeat(BUTTON_FIRST_ACTION, c.mode, c.interval, c.delay, c.maximum);
    std::string states;
    for (char held : c.held) {
        // The up bit stays set in every frame, so the word is never 0. A release has to be found
        // from the button's own bit.
        input.word = held == '1' ? BUTTON_FIRST_ACTION | BUTTON_UP : BUTTON_UP;
        input.update();
        ButtonState state = input.getState(BUTTON_FIRST_ACTION);
        states += state == BUTTON_PUSHED ? 'P' : state == BUTTON_RELEASED ? 'R' : '.';
    }
    EXPECT_EQ(states, c.states);
}

// The delay runs before the interval count: interval 3 after delay 2 pushes on frames 5 and 8.
// Mode 2 adds a push on frame 1 when there is a delay, so 20 and 4 give 1, 24, 28. Mode 3 spends
// its maximum first, on frames 10 and 20, then pushes on every frame. Mode 0 reports no release
// after a one-frame tap, while mode 4 reports one on each frame without the button.
INSTANTIATE_TEST_SUITE_P(
    Table, RepeatModes,
    ::testing::Values(
        RepeatCase{"once per press", 0, 7, 0, 0, "111110", "P....R"},
        RepeatCase{"once after a delay of 3", 0, 0, 3, 0, "1111111", "...P..."},
        RepeatCase{"a one-frame tap pushes once and never releases", 0, 0, 0, 0, "1000", "P..."},
        RepeatCase{"once per press, pressed again", 0, 0, 0, 0, "1101", "P.RP"},
        RepeatCase{"every 5th frame", 1, 5, 0, 0, std::string(15, '1'), pushedOn(15, {5, 10, 15})},
        RepeatCase{"every frame with interval 0", 1, 0, 0, 0, "1110", "PPPR"},
        RepeatCase{"every 3rd frame after a delay of 2", 1, 3, 2, 0, std::string(9, '1'), pushedOn(9, {5, 8})},
        RepeatCase{"first frame, then after the delay", 2, 4, 20, 0, std::string(32, '1'),
                   pushedOn(32, {1, 24, 28, 32})},
        RepeatCase{"no delay: only the interval", 2, 3, 0, 0, "1111110", "..P..PR"},
        RepeatCase{"limited repeats, then continuous", 3, 10, 0, 2, std::string(25, '1'),
                   pushedOn(25, {10, 20, 21, 22, 23, 24, 25})},
        RepeatCase{"maximum 0 is continuous at once", 3, 10, 0, 0, "1110", "PPPR"},
        RepeatCase{"limited repeats restart with each press", 3, 2, 0, 1, "111011", ".PPR.P"},
        RepeatCase{"plain level releases on every frame without", 4, 0, 0, 0, "011001", "RPPRRP"},
        RepeatCase{"negative settings count as 0", 1, -4, -2, -1, "111", "PPP"}),
    morva::test::RowName{});

TEST(RepeatRecords, EveryButtonStartsAtPlainLevel)
{
    ScriptedWord input;
    // No setRepeat call is made. Two buttons are down, the second being the last action button,
    // and the twelve others must answer released although they were never held.
    input.word = BUTTON_UP | (BUTTON_FIRST_ACTION << 9);
    input.update();
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        int bit = 1 << i;
        EXPECT_EQ(input.getState(bit), (input.word & bit) ? BUTTON_PUSHED : BUTTON_RELEASED) << bit;
    }
}

TEST(RepeatRecords, BitsOutsideTheFourteenAreIgnored)
{
    ScriptedWord input;
    // 0x4000 lies just past the last button bit and 0x30 names two buttons at once. If the second
    // call had changed button 0x10, its interval of 5 would hide the push expected on the first
    // frame.
    input.setRepeat(0x4000, 1, 5, 0, 0);
    input.setRepeat(0x30, 1, 5, 0, 0);
    input.word = 0x7FFF;
    input.update();
    EXPECT_EQ(input.getState(0x4000), BUTTON_NONE);
    EXPECT_EQ(input.getState(0x30), BUTTON_NONE);
    EXPECT_EQ(input.getState(0x10), BUTTON_PUSHED);
}

TEST(RepeatRecords, ChangingTheModeKeepsTheCounters)
{
    ScriptedWord input;
    input.setRepeat(BUTTON_DOWN, 1, 3, 0, 0);
    input.word = BUTTON_DOWN;
    input.update();
    input.update();
    // Two frames are already counted. With interval 4 the third frame gives nothing and the fourth
    // pushes; a counter restarted here would stand at 2 by then and give nothing.
    input.setRepeat(BUTTON_DOWN, 1, 4, 0, 0);
    input.update();
    EXPECT_EQ(input.getState(BUTTON_DOWN), BUTTON_NONE);
    input.update();
    EXPECT_EQ(input.getState(BUTTON_DOWN), BUTTON_PUSHED);
}

}  // namespace
