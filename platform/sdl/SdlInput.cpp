/*
 * Reads the keyboard and joysticks through SDL and turns them into one InputSample per call.
 * openSystem must succeed before a pad can be counted or opened; openPadDevice then puts a handle
 * in pads_, which sample walks and closePadDevice or closeSystem releases. The optional feed_ is
 * held only while the joystick subsystem is open, and is applied at the start of each sample.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/sdl/VirtualPadFeed.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace platform::sdl {

namespace {

// By physical position, as the game's keys were defined; Return is the main
// Enter key, not the keypad's.
constexpr std::array<std::pair<Key, SDL_Scancode>, kKeyCount> kScancodes{{
    {Key::Up, SDL_SCANCODE_UP},
    {Key::Down, SDL_SCANCODE_DOWN},
    {Key::Left, SDL_SCANCODE_LEFT},
    {Key::Right, SDL_SCANCODE_RIGHT},
    {Key::Keypad8, SDL_SCANCODE_KP_8},
    {Key::Keypad2, SDL_SCANCODE_KP_2},
    {Key::Keypad4, SDL_SCANCODE_KP_4},
    {Key::Keypad6, SDL_SCANCODE_KP_6},
    {Key::Z, SDL_SCANCODE_Z},
    {Key::X, SDL_SCANCODE_X},
    {Key::C, SDL_SCANCODE_C},
    {Key::V, SDL_SCANCODE_V},
    {Key::A, SDL_SCANCODE_A},
    {Key::S, SDL_SCANCODE_S},
    {Key::RightControl, SDL_SCANCODE_RCTRL},
    {Key::Return, SDL_SCANCODE_RETURN},
    {Key::Space, SDL_SCANCODE_SPACE},
    {Key::Escape, SDL_SCANCODE_ESCAPE},
}};

}  // namespace

SdlInput::SdlInput() = default;

SdlInput::~SdlInput()
{
    // Once this destructor ends, the override can no longer be reached from the base class.
    // Closing twice is harmless, as the first run clears everything it tests.
    closeSystem();
}

int SdlInput::scancodeOf(Key key)
{
    for (const auto& [k, scancode] : kScancodes) {
        if (k == key) {
            return scancode;
        }
    }
    return SDL_SCANCODE_UNKNOWN;
}

bool SdlInput::openSystem()
{
    if (!joysticks_) {
        // After a failure joysticks_ stays false, so a later call tries again.
        joysticks_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
        if (joysticks_) {
            // The feed attaches a joystick, so the subsystem has to be up first.
            feed_ = VirtualPadFeed::fromEnvironment();
        }
    }
    return joysticks_;
}

void SdlInput::closeSystem()
{
    // Pads, then the feed, then the subsystem: the feed's destructor still calls joystick
    // functions.
    for (auto& entry : pads_) {
        SDL_JoystickClose(entry.second);
    }
    pads_.clear();
    feed_.reset();
    if (joysticks_) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        joysticks_ = false;
    }
}

int SdlInput::countPads()
{
    // -1 means not open, which leaves 0 for an open system without pads.
    return joysticks_ ? SDL_NumJoysticks() : -1;
}

bool SdlInput::openPadDevice(int index)
{
    // One handle per index: SDL counts opens, and pads_ leads to a single close.
    if (!joysticks_ || pads_.count(index) != 0) {
        return false;
    }
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    if (pad == nullptr) {
        return false;
    }
    pads_[index] = pad;
    return true;
}

void SdlInput::closePadDevice(int index)
{
    auto it = pads_.find(index);
    if (it != pads_.end()) {
        SDL_JoystickClose(it->second);
        pads_.erase(it);
    }
}

bool SdlInput::padAttached(int index)
{
    auto it = pads_.find(index);
    return it != pads_.end() && SDL_JoystickGetAttached(it->second) == SDL_TRUE;
}

InputSample SdlInput::sample()
{
    if (feed_) {
        feed_->apply();
    }
    InputSample sample;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (const auto& [key, scancode] : kScancodes) {
        if (keys != nullptr && scancode < count && keys[scancode] != 0) {
            sample.keys.press(key);
        }
    }
    for (const auto& [index, pad] : pads_) {
        // A detached pad keeps its handle in pads_ but gets no entry in the sample.
        if (SDL_JoystickGetAttached(pad) != SDL_TRUE) {
            continue;
        }
        PadState state;
        int axes = SDL_JoystickNumAxes(pad);
        state.x = axes > 0 ? scalePadAxis(SDL_JoystickGetAxis(pad, 0)) : 0;
        state.y = axes > 1 ? scalePadAxis(SDL_JoystickGetAxis(pad, 1)) : 0;
        int buttons = SDL_JoystickNumButtons(pad);
        // With 4 buttons only 0 to 3 are written; the rest keep PadState's initial value.
        for (int i = 0; i < kPadButtonCount && i < buttons; ++i) {
            state.buttons[i] = SDL_JoystickGetButton(pad, i) != 0;
        }
        sample.pads[index] = state;
    }
    return sample;
}

}  // namespace platform::sdl
