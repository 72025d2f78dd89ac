#pragma once
#include "platform/input/Input.h"

#include <memory>
#include <vector>

namespace platform {

// The keyboard device. It gives input only while acquired, and it loses
// acquisition whenever the game window loses the focus.
class Keyboard {
public:
    virtual ~Keyboard() = default;
    virtual bool setFormat() = 0;
    // Shared with other programs, and only while the window has the focus.
    virtual bool setCooperativeLevel() = 0;
    virtual InputResult acquire() = 0;
    virtual void unacquire() = 0;
    // The keys as of the last pump; every read between two pumps gives the
    // same state.
    virtual InputResult read(KeyboardState& state) = 0;
};

// One game pad. The same acquisition rules as the keyboard.
class Pad {
public:
    virtual ~Pad() = default;
    virtual bool setFormat() = 0;
    // The pad's own, and only while the window has the focus.
    virtual bool setCooperativeLevel() = 0;
    // Gives every axis the range -limit..limit; false when the pad's axes
    // could not be listed.
    virtual bool setAxisRanges(int32_t limit) = 0;
    virtual InputResult acquire() = 0;
    virtual void unacquire() = 0;
    virtual InputResult poll() = 0;
    virtual InputResult read(PadState& state) = 0;
};

// An opened input system: what the devices are made from. It must be
// destroyed before the service that made it; its devices before it.
class InputDevices {
public:
    virtual ~InputDevices() = default;
    // The pads attached now, by index; false when they cannot be listed.
    virtual bool enumeratePads(std::vector<int>& pads) = 0;
    // Null when the pad's device cannot be made.
    virtual std::unique_ptr<Pad> openPad(int index) = 0;
    // Null with result CreateFailed (Failed) or NotFound.
    virtual std::unique_ptr<Keyboard> openKeyboard(InputResult& result) = 0;
};

// Keyboard and pads. The game opens the input system and reads its devices;
// the window's pump and the box layer keep the state current:
// - the pump calls setFocus on every focus change of the game window and
//   refresh once after draining its events (one snapshot per pump);
// - the box layer calls setBoxOpen(true) when a box appears while none was
//   open and setBoxOpen(false) when the last one closes. While a box is open
//   the game reads nothing, and what was held when it closed stays hidden
//   until it is released.
class InputService {
public:
    virtual ~InputService() = default;

    // Null when no input system can be opened.
    virtual std::unique_ptr<InputDevices> open() = 0;

    virtual void refresh() = 0;
    virtual void setFocus(bool focused) = 0;
    virtual void setBoxOpen(bool open) = 0;
};

}  // namespace platform
