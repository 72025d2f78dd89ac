/*
 * Turns the held keys into the button word through a fixed table. setup opens and configures the
 * keyboard, and a failing step goes through fail, which shows the reason and drops the device.
 * poll reads the whole keyboard state and lets wordOf collect the bits, and the inherited update
 * feeds that word to the repeat rules.
 */
#include "classlib/dxt/event/InputKeyboard.h"

#include "classlib/util/KMessageBox.h"

#include <array>
#include <utility>

namespace kolt::dxt::event {

namespace {

using platform::Key;

// Two keys may share a button. The array is sized by kKeyCount: more rows than that do not
// compile, and rows left out would be zero and add no bit to the word.
constexpr std::array<std::pair<Key, int>, platform::kKeyCount> kKeyButtons{{
    {Key::Up, BUTTON_UP},
    {Key::Keypad8, BUTTON_UP},
    {Key::Down, BUTTON_DOWN},
    {Key::Keypad2, BUTTON_DOWN},
    {Key::Left, BUTTON_LEFT},
    {Key::Keypad4, BUTTON_LEFT},
    {Key::Right, BUTTON_RIGHT},
    {Key::Keypad6, BUTTON_RIGHT},
    {Key::Z, BUTTON_FIRST_ACTION << 0},
    {Key::X, BUTTON_FIRST_ACTION << 1},
    {Key::C, BUTTON_FIRST_ACTION << 2},
    {Key::V, BUTTON_FIRST_ACTION << 3},
    {Key::A, BUTTON_FIRST_ACTION << 4},
    {Key::S, BUTTON_FIRST_ACTION << 5},
    {Key::RightControl, BUTTON_FIRST_ACTION << 6},
    {Key::Return, BUTTON_FIRST_ACTION << 7},
    {Key::Space, BUTTON_FIRST_ACTION << 8},
    {Key::Escape, BUTTON_FIRST_ACTION << 9},
}};

}  // namespace

InputKeyboard::InputKeyboard() = default;

InputKeyboard::~InputKeyboard()
{
    if (device_) {
        device_->unacquire();
    }
}

// Returns false so that setup can return the call directly. With device_ reset, poll reads nothing
// and the destructor has nothing to unacquire.
bool InputKeyboard::fail(const char16_t* reason)
{
    util::KMessageBox::getInstance()->showError(KString(u"InputKeyboard.setup()"), KString(reason));
    device_.reset();
    return false;
}

bool InputKeyboard::setup(platform::InputDevices* input, platform::Window* window)
{
    (void)window;  // the layer tracks the game window's focus itself
    if (input == nullptr) {
        return fail(u"キーボードデバイスを生成できませんでした。");
    }
    platform::InputResult result = platform::InputResult::Ok;
    device_ = input->openKeyboard(result);
    // Tested before the general failure so that an absent keyboard gets its own message.
    if (result == platform::InputResult::NotFound) {
        return fail(u"キーボードが発見されませんでした。");
    }
    if (result != platform::InputResult::Ok || !device_) {
        return fail(u"キーボードデバイスを生成できませんでした。");
    }
    if (!device_->setFormat()) {
        return fail(u"データフォーマットを設定できませんでした。");
    }
    if (!device_->setCooperativeLevel()) {
        return fail(u"協調レベルの設定に失敗しました。");
    }
    // A failure here does not fail setup, since poll acquires again after a failed read.
    device_->acquire();
    return true;
}

int InputKeyboard::poll()
{
    if (!device_) {
        return 0;
    }
    platform::KeyboardState keys;
    if (device_->read(keys) != platform::InputResult::Ok) {
        platform::InputResult answer;
        do {
            answer = device_->acquire();
        } while (answer == platform::InputResult::InputLost);
        // Reacquired or not, this frame reads nothing.
        return 0;
    }
    return wordOf(keys);
}

int InputKeyboard::wordOf(const platform::KeyboardState& keys)
{
    int word = 0;
    for (const auto& [key, button] : kKeyButtons) {
        // Keys are combined with OR, so Up and Keypad8 together still give 0x1, while Left and
        // Right together give both bits, 0xC.
        if (keys.isHeld(key)) {
            word |= button;
        }
    }
    return word;
}

}  // namespace kolt::dxt::event
