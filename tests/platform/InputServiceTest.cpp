#include "platform/headless/HeadlessInput.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <memory>

using platform::InputCall;
using platform::InputDevices;
using platform::InputResult;
using platform::Key;
using platform::KeyboardState;
using platform::PadState;
using platform::headless::HeadlessInput;
using platform::headless::InputFrame;

namespace {

struct AxisCase {
    int32_t raw;
    int32_t scaled;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AxisCase; failures then print "16417 -> 501" rather than raw bytes.
void PrintTo(const AxisCase& c, std::ostream* os)
{
    *os << c.raw << " -> " << c.scaled;
}

class AxisScale : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisScale, RawAxesReachTheGamesRange)
{
    EXPECT_EQ(platform::scalePadAxis(GetParam().raw), GetParam().scaled);
}

INSTANTIATE_TEST_SUITE_P(Table, AxisScale,
                         ::testing::Values(AxisCase{0, 0}, AxisCase{32767, 1000}, AxisCase{-32767, -1000},
                                           AxisCase{-32768, -1000}, AxisCase{16384, 500},
                                           AxisCase{-16384, -500}, AxisCase{16417, 501},
                                           AxisCase{-16417, -501}, AxisCase{32, 0}, AxisCase{33, 1}),
                         morva::test::RowName{});

InputFrame keysFrame(std::initializer_list<Key> keys)
{
    InputFrame frame;
    for (Key key : keys) {
        frame.keys.press(key);
    }
    return frame;
}

// Expected states go through the same press calls as the scripted ones, so the two held sets
// compare directly.
KeyboardState keysOf(std::initializer_list<Key> keys)
{
    return keysFrame(keys).keys;
}

// A keyboard acquired on an opened input system, as the game sets it up.
class KeyboardInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        devices_ = input_.open();
        ASSERT_TRUE(devices_);
        // Starts as a failure so that the check below passes only if openKeyboard really writes
        // Ok.
        InputResult result = InputResult::Failed;
        keyboard_ = devices_->openKeyboard(result);
        ASSERT_EQ(result, InputResult::Ok);
        ASSERT_TRUE(keyboard_->setFormat());
        ASSERT_TRUE(keyboard_->setCooperativeLevel());
        ASSERT_EQ(keyboard_->acquire(), InputResult::Ok);
    }

    // Uses EXPECT because the ASSERT macros need a function returning void. The state is returned
    // after a failed read too, so callers can check that it holds no keys.
    KeyboardState read(InputResult expected = InputResult::Ok)
    {
        KeyboardState state;
        EXPECT_EQ(keyboard_->read(state), expected);
        return state;
    }

    // Declaration order matters: members are destroyed in reverse, so the keyboard goes first,
    // then the devices, then the input they came from.
    HeadlessInput input_;
    std::unique_ptr<InputDevices> devices_;
    std::unique_ptr<platform::Keyboard> keyboard_;
};

TEST_F(KeyboardInput, EveryReadBetweenTwoPumpsSeesTheSameState)
{
    input_.script({keysFrame({Key::Z}), keysFrame({Key::X, Key::Left})});
    input_.refresh();
    EXPECT_EQ(read().held, keysOf({Key::Z}).held);
    EXPECT_EQ(read().held, keysOf({Key::Z}).held);
    input_.refresh();
    EXPECT_EQ(read().held, keysOf({Key::X, Key::Left}).held);
    input_.refresh();  // the script has run out: nothing held
    EXPECT_TRUE(read().held.none());
}

TEST_F(KeyboardInput, WithoutTheFocusTheKeyboardIsLostUntilAcquiredAgain)
{
    InputFrame away = keysFrame({Key::Z});
    away.focus = false;
    input_.script({away, keysFrame({Key::Z}), keysFrame({Key::Z})});

    input_.refresh();
    // The first read without focus reports the loss, and the Z in that frame must not leak
    // through. Later reads answer NotAcquired.
    EXPECT_TRUE(read(InputResult::InputLost).held.none());
    EXPECT_EQ(keyboard_->acquire(), InputResult::Failed);
    EXPECT_TRUE(read(InputResult::NotAcquired).held.none());

    // Focus is back with this frame, yet the device stays unacquired until acquire is called.
    input_.refresh();
    read(InputResult::NotAcquired);
    EXPECT_EQ(keyboard_->acquire(), InputResult::Ok);
    EXPECT_EQ(read().held, keysOf({Key::Z}).held);
}

TEST_F(KeyboardInput, AScriptedLostReadLosesTheDevice)
{
    InputFrame lost = keysFrame({Key::X});
    // The answer is used up by one read: after acquire, the same frame delivers X without another
    // refresh.
    lost.answers[InputCall::KeyboardRead] = InputResult::InputLost;
    input_.script(lost);
    input_.refresh();
    read(InputResult::InputLost);
    read(InputResult::NotAcquired);
    EXPECT_EQ(keyboard_->acquire(), InputResult::Ok);
    EXPECT_EQ(read().held, keysOf({Key::X}).held);
}

TEST_F(KeyboardInput, NothingReadsWhileABoxIsOpenAndKeysHeldThroughItStayHiddenUntilReleased)
{
    input_.script({keysFrame({Key::Return}), keysFrame({Key::Return, Key::Z}), keysFrame({Key::Z}),
                   keysFrame({Key::Return, Key::Z})});
    input_.setBoxOpen(true);
    input_.refresh();
    EXPECT_TRUE(read().held.none());
    input_.setBoxOpen(false);

    input_.refresh();  // Return answered the box; Z came after it
    EXPECT_EQ(read().held, keysOf({Key::Z}).held);
    // Return is up in this frame, which ends its hiding; without such a frame the press in the
    // next one would still count as held through the box.
    input_.refresh();
    EXPECT_EQ(read().held, keysOf({Key::Z}).held);
    input_.refresh();  // pressed anew
    EXPECT_EQ(read().held, keysOf({Key::Return, Key::Z}).held);
}

// The box opens after the frame was taken, so the blanking has to apply at the read and not just
// at the next refresh.
TEST_F(KeyboardInput, ABoxOpeningBetweenPumpsSilencesTheNextRead)
{
    input_.script(keysFrame({Key::Space}));
    input_.refresh();
    input_.setBoxOpen(true);
    EXPECT_TRUE(read().held.none());
    input_.setBoxOpen(false);
}

class PadInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        input_.attachPads(1);
        devices_ = input_.open();
        std::vector<int> pads;
        ASSERT_TRUE(devices_->enumeratePads(pads));
        ASSERT_EQ(pads, std::vector<int>{0});
        pad_ = devices_->openPad(0);
        ASSERT_TRUE(pad_);
        ASSERT_EQ(pad_->acquire(), InputResult::Ok);
    }

    // Fills pad 0, the one SetUp opens. The axes are given in the range the game sees, with no
    // scaling on the way: -700 is read back as -700.
    static InputFrame padFrame(int32_t x, int32_t y, std::initializer_list<int> buttons)
    {
        InputFrame frame;
        PadState& pad = frame.pads[0];
        pad.x = x;
        pad.y = y;
        for (int b : buttons) {
            pad.buttons.set(b);
        }
        return frame;
    }

    // Polls before reading and expects Ok from both, so tests of a lost pad call poll directly
    // instead.
    PadState read()
    {
        PadState state;
        EXPECT_EQ(pad_->poll(), InputResult::Ok);
        EXPECT_EQ(pad_->read(state), InputResult::Ok);
        return state;
    }

    HeadlessInput input_;
    std::unique_ptr<InputDevices> devices_;
    std::unique_ptr<platform::Pad> pad_;
};

TEST_F(PadInput, AxesAndButtonsAsScripted)
{
    input_.script(padFrame(-700, 300, {0, 9}));
    input_.refresh();
    PadState state = read();
    EXPECT_EQ(state.x, -700);
    EXPECT_EQ(state.y, 300);
    // Buttons 0 and 9 are bits 0x001 and 0x200.
    EXPECT_EQ(state.buttons.to_ulong(), 0x201u);
}

TEST_F(PadInput, AnUnpluggedPadIsLostAndCannotBeAcquired)
{
    InputFrame gone = padFrame(0, 0, {1});
    // Unplugging belongs to a single frame; the next one lacks the mark, so the pad is back but
    // has to be acquired again.
    gone.unplugged.insert(0);
    input_.script({gone, padFrame(0, 0, {1})});
    input_.refresh();
    EXPECT_EQ(pad_->poll(), InputResult::InputLost);
    EXPECT_EQ(pad_->acquire(), InputResult::Failed);
    input_.refresh();
    EXPECT_EQ(pad_->poll(), InputResult::NotAcquired);
    EXPECT_EQ(pad_->acquire(), InputResult::Ok);
    EXPECT_EQ(read().buttons.to_ulong(), 0x2u);
}

TEST_F(PadInput, WithoutTheFocusThePadIsLost)
{
    InputFrame away = padFrame(900, 0, {2});
    away.focus = false;
    input_.script(away);
    input_.refresh();
    EXPECT_EQ(pad_->poll(), InputResult::InputLost);
    EXPECT_EQ(pad_->acquire(), InputResult::Failed);
}

TEST_F(PadInput, ButtonsAndDirectionsHeldThroughABoxStayHiddenUntilReleased)
{
    input_.script({padFrame(-800, 0, {3}), padFrame(-800, 900, {3, 4}), padFrame(0, 900, {4}),
                   padFrame(-800, 900, {3, 4})});
    input_.setBoxOpen(true);
    input_.refresh();
    PadState during = read();
    EXPECT_EQ(during.x, 0);
    EXPECT_TRUE(during.buttons.none());
    input_.setBoxOpen(false);

    input_.refresh();
    PadState after = read();
    EXPECT_EQ(after.x, 0);
    EXPECT_EQ(after.y, 900);
    // Button 3 and the left direction were held under the box and stay hidden; button 4 and the y
    // axis are new, leaving bit 4, 0x10.
    EXPECT_EQ(after.buttons.to_ulong(), 0x10u);
    // The frame with button 3 up and x at 0 is passed over without a read, so refresh itself has
    // to notice the release. The last frame then shows both again, 0x08 + 0x10 = 0x18.
    input_.refresh();
    input_.refresh();
    PadState again = read();
    EXPECT_EQ(again.x, -800);
    EXPECT_EQ(again.buttons.to_ulong(), 0x18u);
}

TEST(InputSystem, ScriptedFailuresAnswerTheirCallsAndAreRecorded)
{
    HeadlessInput input;
    input.failOnce(InputCall::Open);
    EXPECT_EQ(input.open(), nullptr);
    auto devices = input.open();
    ASSERT_TRUE(devices);
    EXPECT_TRUE(input.systemOpen());

    input.fail(InputCall::EnumeratePads);
    // Starts with an entry to prove that a failed enumeration empties the list.
    std::vector<int> pads{7};
    EXPECT_FALSE(devices->enumeratePads(pads));
    EXPECT_TRUE(pads.empty());

    input.failOnce(InputCall::OpenKeyboard, InputResult::NotFound);
    InputResult result = InputResult::Ok;
    EXPECT_EQ(devices->openKeyboard(result), nullptr);
    EXPECT_EQ(result, InputResult::NotFound);

    // Failed calls are recorded like successful ones, in call order, hence Open twice.
    EXPECT_EQ(input.calls(), (std::vector<InputCall>{InputCall::Open, InputCall::Open, InputCall::EnumeratePads,
                                                     InputCall::OpenKeyboard}));
    EXPECT_EQ(input.records().back().result, InputResult::NotFound);
    // Destroying the devices object is what closes the system.
    devices.reset();
    EXPECT_FALSE(input.systemOpen());
}

TEST(InputSystem, APadThatCannotBeOpenedGivesNoDevice)
{
    HeadlessInput input;
    input.attachPads(2);
    auto devices = input.open();
    input.failOnce(InputCall::OpenPad);
    EXPECT_EQ(devices->openPad(0), nullptr);
    auto pad = devices->openPad(1);
    EXPECT_TRUE(pad);
    // The failed attempt on pad 0 leaves no entry; pad 1 stays listed until its object is
    // destroyed.
    EXPECT_EQ(input.openPads(), std::set<int>{1});
    pad.reset();
    EXPECT_TRUE(input.openPads().empty());
}

}  // namespace
