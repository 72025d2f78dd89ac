/*
 * Turns the state of a game pad into the button word. setup takes the first pad that opens and
 * configures it before acquiring it; poll then reads it and passes the state to wordOf. The
 * inherited update calls poll, so the repeat rules work on the word alone and need to know nothing
 * of the pad.
 */
#include "classlib/dxt/event/InputJoystick.h"

#include "classlib/excp/CanNotConnectException.h"

#include <vector>

namespace kolt::dxt::event {

InputJoystick::InputJoystick() = default;

InputJoystick::~InputJoystick()
{
    if (device_) {
        device_->unacquire();
    }
}

bool InputJoystick::setup(platform::InputDevices* input, platform::Window* window)
{
    (void)window;  // the layer tracks the game window's focus itself
    input_ = input;
    std::vector<int> pads;
    // A failed listing throws, while a list without a pad that opens returns false below, so the
    // caller can tell an error from an absent pad.
    if (input_ == nullptr || !input_->enumeratePads(pads)) {
        throw excp::CanNotConnectException(KString(u"InputJoystick::setup()###EnumDeviceに失敗しました…"));
    }
    for (int index : pads) {
        device_ = input_->openPad(index);
        if (device_) {
            break;
        }
    }
    if (!device_) {
        return false;
    }
    if (!device_->setFormat()) {
        throw excp::Exception(KString(u"InputJoystick::setup()###データフォーマットの設定に失敗しました。"));
    }
    if (!device_->setCooperativeLevel()) {
        throw excp::Exception(KString(u"InputJoystick::setup()###協調レベルの設定に失敗しました。"));
    }
    if (!device_->setAxisRanges(AXIS_RANGE)) {
        throw excp::Exception(KString(u"InputJoystick::setup()###操作できるボタン探索に失敗しました。"));
    }
    // The result can be ignored, because poll acquires again when the device does not answer.
    device_->acquire();
    return true;
}

int InputJoystick::poll()
{
    // No device, a lost one or a failed read all give no buttons: a frame
    // with every button held would press them all at once.
    if (!device_) {
        return 0;
    }
    if (device_->poll() != platform::InputResult::Ok) {
        // Repeats while the answer is InputLost; another result ends the loop, and reading waits
        // for the next poll.
        platform::InputResult answer;
        do {
            answer = device_->acquire();
        } while (answer == platform::InputResult::InputLost);
        return 0;
    }
    platform::PadState pad;
    if (device_->read(pad) != platform::InputResult::Ok) {
        return 0;
    }
    return wordOf(pad);
}

int InputJoystick::wordOf(const platform::PadState& pad)
{
    int word = 0;
    // The comparisons are strict, so a lean of exactly 500 gives nothing. The axes are tested
    // separately: y -800 and x 600 with buttons[1] held give 0x1 | 0x8 | 0x20 = 0x29.
    if (pad.y < -AXIS_THRESHOLD) {
        word |= BUTTON_UP;
    }
    if (pad.y > AXIS_THRESHOLD) {
        word |= BUTTON_DOWN;
    }
    if (pad.x < -AXIS_THRESHOLD) {
        word |= BUTTON_LEFT;
    }
    if (pad.x > AXIS_THRESHOLD) {
        word |= BUTTON_RIGHT;
    }
    for (int i = 0; i < ACTION_BUTTON_COUNT; ++i) {
        if (pad.buttons[i]) {
            word |= BUTTON_FIRST_ACTION << i;
        }
    }
    return word;
}

}  // namespace kolt::dxt::event
