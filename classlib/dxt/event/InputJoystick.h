#pragma once
#include "classlib/dxt/event/InputRepeat.h"
#include "platform/input/InputService.h"

#include <memory>

namespace kolt::dxt::event {

// The first game pad that can be opened: the y axis up and down, the x axis
// left and right (beyond half way), buttons 0..9 for the ten buttons.
class InputJoystick : public InputRepeat {
public:
    // How far an axis must lean before it counts as a direction.
    static constexpr int AXIS_THRESHOLD = 500;
    static constexpr int AXIS_RANGE = 1000;

    InputJoystick();
    ~InputJoystick() override;

    // False when no pad is attached; throws the library's exception when the
    // pads cannot be listed or the one found cannot be set up.
    bool setup(platform::InputDevices* input, platform::Window* window) override;
    int poll() override;

    static int wordOf(const platform::PadState& pad);

private:
    platform::InputDevices* input_ = nullptr;
    std::unique_ptr<platform::Pad> device_;
};

}  // namespace kolt::dxt::event
