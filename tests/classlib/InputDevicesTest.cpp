/*
 * Drives the input classes over simulated devices and checks the button word they return. A test
 * scripts what is held in each frame, has the factory choose an input, then advances one frame and
 * polls. Other tests make single device calls fail, to see which message boxes appear and whether
 * the pad, the keyboard or an input that reads nothing is left. The last group covers the shared
 * table that maps button numbers to bits of that same word.
 */
#include "classlib/dxt/event/ButtonData.h"
#include "classlib/dxt/event/DirectInputFactory.h"
#include "classlib/dxt/event/InputJoystick.h"
#include "classlib/dxt/event/InputKeyboard.h"
#include "classlib/excp/ArrayIndexOutOfBoundsException.h"
#include "classlib/excp/CanNotConnectException.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <string>
#include <vector>

using namespace kolt::dxt::event;
using kolt::KString;
using platform::InputCall;
using platform::InputResult;
using platform::Key;
using platform::ThreadKind;
using platform::headless::InputFrame;

namespace {

// Builds one frame with just these keys down. Frames do not add up, so a key held over several
// frames has to be named in each of them.
InputFrame keys(std::initializer_list<Key> held)
{
    InputFrame frame;
    for (Key key : held) {
        frame.keys.press(key);
    }
    return frame;
}

// Fills pad 0 only; tests that attach a second pad do not read from it through this helper.
InputFrame pad(int32_t x, int32_t y, std::initializer_list<int> buttons = {})
{
    InputFrame frame;
    frame.pads[0].x = x;
    frame.pads[0].y = y;
    for (int b : buttons) {
        frame.pads[0].buttons.set(b);
    }
    return frame;
}

// Holds the two parts of a message box that the tests compare. The defaulted operator== lets whole
// lists of boxes be matched in order.
struct Box {
    std::u16string caption;
    std::u16string text;
    bool operator==(const Box&) const = default;
};

void PrintTo(const Box& box, std::ostream* os)
{
    *os << KString(box.caption).toUtf8() << " / " << KString(box.text).toUtf8();
}

// The game's input made by the factory over the headless devices, one frame
// per pump.
class GameInput : public morva::test::HeadlessTest {
protected:
    platform::headless::HeadlessInput& devices() { return headless().input(); }

    // With the missing-pad box off unless asked for, as the game main has it.
    InputInterface* make(int pads = 0, bool reportMissingPad = false)
    {
        // Pads must be attached before the factory is set up and asked for an input, since the
        // choice between pad and keyboard is made then. Callers do not delete the returned
        // pointer; the devices are closed when the factory is destroyed.
        devices().attachPads(pads);
        factory_.setup();
        factory_.setReportMissingPad(reportMissingPad);
        return factory_.createInputInterface(nullptr);
    }

    // Pumps once and polls.
    int next(InputInterface* input)
    {
        // The refresh comes first because poll reads the current frame. Polling without it would
        // see the previous frame again.
        devices().refresh();
        return input->poll();
    }

    // Copies caption and text of each recorded box, in the order shown. An empty list therefore
    // means that no box appeared.
    std::vector<Box> boxes()
    {
        std::vector<Box> shown;
        for (const auto& record : headless().boxRecorder().records()) {
            shown.push_back({record.request.caption, record.request.text});
        }
        return shown;
    }

    // As a member of the derived fixture it is destroyed before the base fixture, and it keeps the
    // input from make alive until the test body has ended.
    DirectInputFactory factory_;
};

// One key and the whole word expected from it, so a stray extra bit fails the row too.
struct KeyCase {
    Key key;
    int word;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << static_cast<int>(c.key) << " -> " << c.word;
}

class KeyMap : public GameInput, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyMap, EachKeyGivesItsButton)
{
    InputInterface* input = make();
    devices().script(keys({GetParam().key}));
    EXPECT_EQ(next(input), GetParam().word);
    EXPECT_TRUE(boxes().empty());
}

// Each direction has two keys, an arrow and a keypad digit, that give the same bit. The ten action
// keys cover the bits from 0x10 up to 0x2000, one each.
INSTANTIATE_TEST_SUITE_P(Table, KeyMap,
                         ::testing::Values(KeyCase{Key::Up, BUTTON_UP}, KeyCase{Key::Keypad8, BUTTON_UP},
                                           KeyCase{Key::Down, BUTTON_DOWN}, KeyCase{Key::Keypad2, BUTTON_DOWN},
                                           KeyCase{Key::Left, BUTTON_LEFT}, KeyCase{Key::Keypad4, BUTTON_LEFT},
                                           KeyCase{Key::Right, BUTTON_RIGHT}, KeyCase{Key::Keypad6, BUTTON_RIGHT},
                                           KeyCase{Key::Z, 0x10}, KeyCase{Key::X, 0x20}, KeyCase{Key::C, 0x40},
                                           KeyCase{Key::V, 0x80}, KeyCase{Key::A, 0x100}, KeyCase{Key::S, 0x200},
                                           KeyCase{Key::RightControl, 0x400}, KeyCase{Key::Return, 0x800},
                                           KeyCase{Key::Space, 0x1000}, KeyCase{Key::Escape, 0x2000}),
                         morva::test::RowName{});

TEST_F(GameInput, KeysTogetherGiveEveryBitIncludingOppositeDirections)
{
    InputInterface* input = make();
    // Opposite directions do not cancel out. In the second frame two keys mean left, yet the bit
    // is set once, because keys are combined with OR and not added.
    devices().script({keys({Key::Left, Key::Right}), keys({Key::Keypad4, Key::Left, Key::Z, Key::Escape})});
    EXPECT_EQ(next(input), BUTTON_LEFT | BUTTON_RIGHT);
    EXPECT_EQ(next(input), BUTTON_LEFT | 0x10 | 0x2000);
}

TEST_F(GameInput, TheScenesOwnPollSeesTheSameFrameAsTheUpdate)
{
    InputInterface* input = make();
    devices().script(keys({Key::X}));
    devices().refresh();
    // There is one refresh for both calls: update reads the frame for the repeat rules, and a
    // direct poll afterwards must still find X down. Reading a frame must not use it up.
    input->update();
    EXPECT_EQ(input->getState(0x20), BUTTON_PUSHED);
    EXPECT_EQ(input->poll(), 0x20);
}

// A stick position and the word expected from it. Negative x is left and negative y is up.
struct PadCase {
    int32_t x;
    int32_t y;
    int word;
};

void PrintTo(const PadCase& c, std::ostream* os)
{
    *os << "(" << c.x << ", " << c.y << ") -> " << c.word;
}

class PadThresholds : public GameInput, public ::testing::WithParamInterface<PadCase> {};

TEST_P(PadThresholds, DirectionsOnlyBeyondHalfWay)
{
    InputInterface* input = make(1);
    devices().script(pad(GetParam().x, GetParam().y));
    EXPECT_EQ(next(input), GetParam().word);
}

// The limit is strict on both axes: 500 gives nothing, 501 gives a direction. The axes are judged
// separately, so (1000, 1000) gives right and down together, while (499, -499) gives nothing.
INSTANTIATE_TEST_SUITE_P(Table, PadThresholds,
                         ::testing::Values(PadCase{0, 0, 0}, PadCase{-500, 0, 0}, PadCase{500, 0, 0},
                                           PadCase{0, -500, 0}, PadCase{0, 500, 0}, PadCase{-501, 0, BUTTON_LEFT},
                                           PadCase{501, 0, BUTTON_RIGHT}, PadCase{0, -501, BUTTON_UP},
                                           PadCase{0, 501, BUTTON_DOWN}, PadCase{499, -499, 0},
                                           PadCase{1000, 1000, BUTTON_RIGHT | BUTTON_DOWN},
                                           PadCase{-1000, -1000, BUTTON_LEFT | BUTTON_UP}),
                         morva::test::RowName{});

TEST_F(GameInput, PadButtonsZeroToNineAreTheTenButtons)
{
    InputInterface* input = make(1);
    for (int b = 0; b < 10; ++b) {
        devices().script(pad(0, 0, {b}));
        // Pad button b sets bit 4 + b: button 0 gives 0x10 and button 9 gives 0x2000, the same
        // range as the ten action keys.
        EXPECT_EQ(next(input), 0x10 << b) << b;
    }
}

TEST_F(GameInput, WithAPadTheKeyboardIsNeverRead)
{
    // Pad button 1 means 0x20 and the Z key means 0x10. A result of exactly 0x20 shows that the
    // two devices are not merged.
    InputInterface* input = make(1);
    InputFrame frame = pad(0, 0, {1});
    frame.keys.press(Key::Z);
    devices().script(frame);
    EXPECT_EQ(next(input), 0x20);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(GameInput, AFailedPadReadGivesNoButtons)
{
    InputInterface* input = make(1);
    // The failing frame still carries a stick position and three buttons, so the 0 shows that data
    // from a failed read is dropped. The next frame reads normally without any new set-up.
    InputFrame failed = pad(-900, 0, {0, 1, 2});
    failed.answers[InputCall::PadRead] = InputResult::Failed;
    devices().script({failed, pad(-900, 0, {0})});
    EXPECT_EQ(next(input), 0);
    EXPECT_EQ(next(input), BUTTON_LEFT | 0x10);
}

TEST_F(GameInput, ALostPadFrameReadsNothingAndThePadIsAcquiredAgain)
{
    InputInterface* input = make(1);
    InputFrame lost = pad(0, 0, {5});
    // The poll reports the loss and the acquire that follows reports it again. The frame therefore
    // gives 0, and button 5 (0x10 << 5 = 0x200) is seen one frame later.
    lost.answers[InputCall::PadPoll] = InputResult::InputLost;
    lost.answers[InputCall::PadAcquire] = InputResult::InputLost;  // asks again while lost
    devices().script({lost, pad(0, 0, {5})});
    EXPECT_EQ(next(input), 0);
    EXPECT_EQ(next(input), 0x200);
    int acquires = 0;
    for (const auto& record : devices().records()) {
        // The comparison adds 1 for each matching record. Two acquires are expected in frame 1:
        // the first one and a single repeat after it was answered with a loss.
        acquires += record.frame == 1 && record.call == InputCall::PadAcquire;
    }
    EXPECT_EQ(acquires, 2);
}

TEST_F(GameInput, AnUnpluggedPadReadsNothing)
{
    InputInterface* input = make(1);
    InputFrame gone = pad(0, 0, {2});
    gone.unplugged.insert(0);
    // Coming back costs a frame. With the pad gone in frames 1 and 2 and present from 3 on, button
    // 2 (0x40) is first seen in frame 4, although it is held all the time.
    devices().script({gone, gone, pad(0, 0, {2}), pad(0, 0, {2})});
    EXPECT_EQ(next(input), 0);
    EXPECT_EQ(next(input), 0);
    EXPECT_EQ(next(input), 0);  // plugged in again: acquired in this frame
    EXPECT_EQ(next(input), 0x40);
}

TEST_F(GameInput, ALostKeyboardFrameReadsNothing)
{
    InputInterface* input = make();
    // C is held in the lost frame as well, so 0 means that the frame was discarded and not that
    // the key was up.
    InputFrame lost = keys({Key::C});
    lost.answers[InputCall::KeyboardRead] = InputResult::InputLost;
    devices().script({lost, keys({Key::C})});
    EXPECT_EQ(next(input), 0);
    EXPECT_EQ(next(input), 0x40);
}

TEST_F(GameInput, NoInputWithoutTheFocusAndNoneInTheFrameItReturns)
{
    // Runs once for the keyboard and once for a pad. Each pass has its own factory, whose devices
    // are released before the next pass attaches pads.
    for (int pads : {0, 1}) {
        SCOPED_TRACE(pads);
        DirectInputFactory factory;
        devices().attachPads(pads);
        factory.setup();
        factory.setReportMissingPad(false);
        InputInterface* input = factory.createInputInterface(nullptr);
        // Pad button 0 and the Z key both give 0x10, so the same expectations hold whichever
        // device was chosen.
        InputFrame held = pad(0, 0, {0});
        held.keys.press(Key::Z);
        InputFrame away = held;
        away.focus = false;
        // The results are 0x10, 0, 0, 0, 0x10. The fourth frame has the focus again but still
        // reads nothing, so a press made while returning to the window does not reach the game at
        // once.
        devices().script({held, away, away, held, held});
        EXPECT_EQ(next(input), 0x10);
        EXPECT_EQ(next(input), 0);
        EXPECT_EQ(next(input), 0);
        EXPECT_EQ(next(input), 0);
        EXPECT_EQ(next(input), 0x10);
    }
}

TEST_F(GameInput, NothingWhileABoxIsOpenAndTheAnsweringKeyStaysHidden)
{
    InputInterface* input = make();
    // Return is held while the box is open and for two frames after it closes. It stays hidden
    // during that time, though Up, pressed meanwhile, gets through. Only after the frame with no
    // keys does Return give 0x800 again.
    devices().script({keys({Key::Return}), keys({Key::Return}), keys({Key::Return, Key::Up}), keys({}),
                      keys({Key::Return})});
    // The box state is changed before next, so that it applies to the frame about to be polled.
    devices().setBoxOpen(true);
    EXPECT_EQ(next(input), 0);
    devices().setBoxOpen(false);
    EXPECT_EQ(next(input), 0);
    EXPECT_EQ(next(input), BUTTON_UP);
    EXPECT_EQ(next(input), 0);
    EXPECT_EQ(next(input), 0x800);
}

// Set-up failures: the boxes shown, and the input the game ends up with.
struct SetupCase {
    const char* what;
    int pads;
    InputCall call;
    InputResult result;
    std::vector<Box> boxes;
    bool keyboard;  // the keyboard is the input (else one that reads nothing)
};

void PrintTo(const SetupCase& c, std::ostream* os)
{
    *os << c.what;
}

const std::u16string kPadError = u"DirectInputFactory::createInputInterface()";
const std::u16string kKeyboardError = u"InputKeyboard.setup()";

class SetupFailures : public GameInput, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(SetupFailures, ShowTheirBoxesAndFallBack)
{
    // Announces the four captions that the rows can produce. Which of them must really appear is
    // checked against the row's own list.
    expectBox(u"DirectInputFactory.setup()");
    expectBox(u"DirectInputFactory::createInputInterface()");
    expectBox(u"InputKeyboard.setup()");
    expectBox(u"パッド検出");
    const SetupCase& c = GetParam();
    // Has to come before make, because the failing calls happen while the factory sets up and
    // creates the input.
    devices().fail(c.call, c.result);
    InputInterface* input = make(c.pads, true);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(boxes(), c.boxes);
    // Z would give 0x10 and pad button 1 would give 0x20, so the polled word tells which device is
    // in use. Neither may come through when both are out of use.
    InputFrame frame = keys({Key::Z});
    frame.pads[0].buttons.set(1);
    devices().script(frame);
    EXPECT_EQ(next(input), c.keyboard ? 0x10 : 0);
    EXPECT_EQ(dynamic_cast<InputKeyboard*>(input) != nullptr, c.keyboard);
}

// Any pad failure leads to the keyboard: a pad that cannot be opened is reported like a missing
// one, while later failures put their cause in the box. A keyboard failure comes on top, after the
// missing-pad box, and leaves a non-null input that reads nothing. Without an input system there
// is a single box and no fallback to the keyboard.
INSTANTIATE_TEST_SUITE_P(
    Table, SetupFailures,
    ::testing::Values(
        SetupCase{"no input system", 1, InputCall::Open, InputResult::Failed,
                  {{u"DirectInputFactory.setup()", u"DirectInputデバイスの生成に失敗しました。"}}, false},
        SetupCase{"no pad attached", 0, InputCall::Open, InputResult::Ok,
                  {{u"パッド検出", u"パッドが見つかりませんでした。"}}, true},
        SetupCase{"the pad cannot be opened", 1, InputCall::OpenPad, InputResult::Failed,
                  {{u"パッド検出", u"パッドが見つかりませんでした。"}}, true},
        SetupCase{"pads cannot be listed", 1, InputCall::EnumeratePads, InputResult::Failed,
                  {{kPadError, u"パッド検出中にエラーが起きました:InputJoystick::setup()###EnumDeviceに失敗しました…"}},
                  true},
        SetupCase{"pad format", 1, InputCall::PadFormat, InputResult::Failed,
                  {{kPadError,
                    u"パッド検出中にエラーが起きました:InputJoystick::setup()###データフォーマットの設定に失敗しました。"}},
                  true},
        SetupCase{"pad cooperative level", 1, InputCall::PadCooperative, InputResult::Failed,
                  {{kPadError, u"パッド検出中にエラーが起きました:InputJoystick::setup()###協調レベルの設定に失敗しました。"}},
                  true},
        SetupCase{"pad axes", 1, InputCall::PadAxisRanges, InputResult::Failed,
                  {{kPadError,
                    u"パッド検出中にエラーが起きました:InputJoystick::setup()###操作できるボタン探索に失敗しました。"}},
                  true},
        SetupCase{"keyboard cannot be made", 0, InputCall::OpenKeyboard, InputResult::Failed,
                  {{u"パッド検出", u"パッドが見つかりませんでした。"},
                   {kKeyboardError, u"キーボードデバイスを生成できませんでした。"}},
                  false},
        SetupCase{"no keyboard", 0, InputCall::OpenKeyboard, InputResult::NotFound,
                  {{u"パッド検出", u"パッドが見つかりませんでした。"}, {kKeyboardError, u"キーボードが発見されませんでした。"}},
                  false},
        SetupCase{"keyboard format", 0, InputCall::KeyboardFormat, InputResult::Failed,
                  {{u"パッド検出", u"パッドが見つかりませんでした。"},
                   {kKeyboardError, u"データフォーマットを設定できませんでした。"}},
                  false},
        SetupCase{"keyboard cooperative level", 0, InputCall::KeyboardCooperative, InputResult::Failed,
                  {{u"パッド検出", u"パッドが見つかりませんでした。"}, {kKeyboardError, u"協調レベルの設定に失敗しました。"}},
                  false}),
    morva::test::RowName{});

TEST_F(GameInput, TheGameMainSilencesTheMissingPadBox)
{
    devices().attachPads(0);
    factory_.setup();
    factory_.setReportMissingPad(false);
    // Silencing the box does not change the choice: with no pad attached the factory still hands
    // out the keyboard.
    EXPECT_NE(dynamic_cast<InputKeyboard*>(factory_.createInputInterface(nullptr)), nullptr);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(GameInput, TheFirstPadThatOpensIsTaken)
{
    devices().attachPads(2);
    // Only the first attempt to open a pad is refused. Pad 0 uses up that failure, so pad 1 is the
    // one left open.
    devices().failOnce(InputCall::OpenPad);
    InputInterface* input = make(2);
    EXPECT_NE(dynamic_cast<InputJoystick*>(input), nullptr);
    EXPECT_EQ(devices().openPads(), std::set<int>{1});
}

TEST_F(GameInput, SetupAloneAnswersFalseOrThrows)
{
    expectBox(u"InputKeyboard.setup()");
    // Declared before the joystick and the keyboard, so it is destroyed after them and outlives
    // the devices opened through it.
    auto system = headless().input().open();
    InputJoystick joystick;
    // With no pad attached, set-up answers false. An error while listing pads is a different case
    // and throws, which lets the factory show different boxes for the two.
    EXPECT_FALSE(joystick.setup(system.get(), nullptr));
    devices().failOnce(InputCall::EnumeratePads);
    try {
        joystick.setup(system.get(), nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const kolt::excp::CanNotConnectException& e) {
        EXPECT_EQ(e.getMessage(), KString(u"InputJoystick::setup()###EnumDeviceに失敗しました…"));
    }
    InputKeyboard keyboard;
    // The keyboard reports this failure by returning false. It must then still be pollable, giving
    // 0, and a second set-up of the same object must succeed once the single failure is used up.
    devices().failOnce(InputCall::KeyboardFormat);
    EXPECT_FALSE(keyboard.setup(system.get(), nullptr));
    EXPECT_EQ(keyboard.poll(), 0);
    EXPECT_TRUE(keyboard.setup(system.get(), nullptr));
}

TEST_F(GameInput, TheFactoryReleasesItsDevicesAndThenTheInputSystem)
{
    {
        // The inner scope ends the factory's life before the last two checks, which look for
        // devices or an input system still open after it.
        DirectInputFactory factory;
        devices().attachPads(1);
        factory.setup();
        factory.createInputInterface(nullptr);
        EXPECT_EQ(devices().openPads(), std::set<int>{0});
        EXPECT_TRUE(devices().systemOpen());
    }
    EXPECT_TRUE(devices().openPads().empty());
    EXPECT_FALSE(devices().systemOpen());
}

class Buttons : public morva::test::HeadlessTest {};

TEST_F(Buttons, TenMasksFromTheFirstActionButtonOn)
{
    ButtonData* data = ButtonData::getInstance();
    for (int i = 1; i <= 10; ++i) {
        // Numbers start at 1, unlike the pad's own buttons: number 1 is 0x10 and number 10 is 0x10
        // << 9 = 0x2000.
        EXPECT_EQ(data->getButton(i), 0x10 << (i - 1)) << i;
    }
    // Number 3 was 0x40. The change is read back through a second getInstance call, so both calls
    // must reach the same object.
    data->setButton(3, 0x2000);
    EXPECT_EQ(ButtonData::getInstance()->getButton(3), 0x2000);
}

TEST_F(Buttons, AnIndexOutsideOneToTenThrows)
{
    ButtonData* data = ButtonData::getInstance();
    // These are the values just below and just above the range, and a negative one. Reading and
    // writing must both refuse them, but the message is compared for reading only.
    for (int index : {0, 11, -1}) {
        try {
            data->getButton(index);
            ADD_FAILURE() << index;
        } catch (const kolt::excp::ArrayIndexOutOfBoundsException& e) {
            EXPECT_EQ(e.getMessage(), KString(u"ButtonData::getButton()###インデックスの指定が誤っています。"));
        }
        EXPECT_THROW(data->setButton(index, 0x10), kolt::excp::ArrayIndexOutOfBoundsException);
    }
}

TEST_F(Buttons, ReleasedWithTheOtherSingletonsAndMadeAgainWithDefaults)
{
    ButtonData::getInstance()->setButton(1, 0x800);
    // Drops the changed table. The next getInstance builds a new one with default masks, so the
    // check fetches the instance again and does not reuse an earlier pointer.
    kolt::manager::GlobalObject::releaseAll();
    EXPECT_FALSE(ButtonData::exists());
    EXPECT_EQ(ButtonData::getInstance()->getButton(1), 0x10);
}

}  // namespace
