#pragma once
#include "classlib/dxt/event/InputRepeat.h"
#include "platform/input/InputService.h"

#include <memory>

namespace kolt::dxt::event {

// The keyboard: arrows or the keypad's 8, 2, 4 and 6 for the directions; Z,
// X, C, V, A, S, right Ctrl, Return, Space and Escape for the ten buttons.
class InputKeyboard : public InputRepeat {
public:
    InputKeyboard();
    ~InputKeyboard() override;

    bool setup(platform::InputDevices* input, platform::Window* window) override;
    int poll() override;

    // The button word of a keyboard state.
    static int wordOf(const platform::KeyboardState& keys);

private:
    bool fail(const char16_t* reason);

    std::unique_ptr<platform::Keyboard> device_;
};

}  // namespace kolt::dxt::event
