#pragma once
#include <bitset>
#include <cstdint>

namespace platform {

// The keys the game reads, by physical position (a scancode, not the
// character the layout prints on it).
enum class Key : uint8_t {
    Up,
    Down,
    Left,
    Right,
    Keypad8,
    Keypad2,
    Keypad4,
    Keypad6,
    Z,
    X,
    C,
    V,
    A,
    S,
    RightControl,
    Return,  // the main Enter key; the keypad's Enter is another key
    Space,
    Escape,
};
constexpr int kKeyCount = 18;

struct KeyboardState {
    std::bitset<kKeyCount> held;

    bool isHeld(Key key) const { return held.test(static_cast<size_t>(key)); }
    void press(Key key) { held.set(static_cast<size_t>(key)); }
};

constexpr int kPadButtonCount = 10;
constexpr int32_t kPadAxisLimit = 1000;

// A pad as the game sees it: the first two axes in -1000..1000 (x to the
// right, y downwards) and the first ten buttons.
struct PadState {
    int32_t x = 0;
    int32_t y = 0;
    std::bitset<kPadButtonCount> buttons;
};

// A raw axis value (-32768..32767) in the game's -1000..1000 range.
constexpr int32_t scalePadAxis(int32_t raw)
{
    int32_t scaled = raw * kPadAxisLimit / 32767;
    return scaled < -kPadAxisLimit ? -kPadAxisLimit : scaled > kPadAxisLimit ? kPadAxisLimit : scaled;
}

// What a device call answers. InputLost: the device was taken away (focus
// lost, unplugged) and must be acquired again; NotAcquired: it has not been
// acquired since; NotFound: there is no such device.
enum class InputResult { Ok, InputLost, NotAcquired, NotFound, Failed };

}  // namespace platform
