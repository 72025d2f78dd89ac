#pragma once

namespace platform {
class InputDevices;
class Window;
}  // namespace platform

namespace kolt::dxt::event {

// The button word: four directions and ten action buttons.
constexpr int BUTTON_UP = 0x1;
constexpr int BUTTON_DOWN = 0x2;
constexpr int BUTTON_LEFT = 0x4;
constexpr int BUTTON_RIGHT = 0x8;
// The first action button; button n (1..10) is this shifted left by n - 1.
constexpr int BUTTON_FIRST_ACTION = 0x10;
constexpr int BUTTON_COUNT = 14;
constexpr int ACTION_BUTTON_COUNT = 10;

// One button's answer in one frame.
using ButtonState = int;
constexpr ButtonState BUTTON_NONE = 0x1000;
constexpr ButtonState BUTTON_PUSHED = 0x1001;
constexpr ButtonState BUTTON_RELEASED = 0x1002;

// Input polled once a frame from one device and reduced to the button word,
// with a repeat rule per button that turns holding into pushes.
class InputInterface {
public:
    virtual ~InputInterface() = default;

    virtual void setRepeat(int button, int mode, int interval, int delay, int maximum) = 0;
    virtual bool setup(platform::InputDevices* input, platform::Window* window) = 0;
    // Reads the device now and answers the button word.
    virtual int poll() = 0;
    virtual ButtonState getState(int button) = 0;
    // Polls and advances every button's repeat; once a frame, before the
    // scene's update.
    virtual void update() = 0;
};

}  // namespace kolt::dxt::event
