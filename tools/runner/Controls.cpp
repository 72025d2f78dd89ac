/*
 * Turns the runner's controls into a Hold, either as keyboard keys or as pad axes and buttons. One
 * helper gives the key of a control and another writes a control into a pad state; a hold is built
 * through one or the other, and a finished keyboard hold is moved to the pad by looking its keys
 * up in reverse.
 */
#include "tools/runner/Controls.h"

namespace morva::runner {

namespace {

constexpr int kAxis = 1000;

platform::Key keyOf(Control control)
{
    switch (control) {
    case Control::Left:
        return platform::Key::Left;
    case Control::Right:
        return platform::Key::Right;
    case Control::Up:
        return platform::Key::Up;
    case Control::Down:
        return platform::Key::Down;
    case Control::Attack:
        return platform::Key::Z;
    case Control::Jump:
        return platform::Key::X;
    case Control::Skill:
        return platform::Key::C;
    case Control::Soak:
        return platform::Key::V;
    case Control::Liberate:
        return platform::Key::A;
    case Control::Help:
        return platform::Key::S;
    case Control::Pause:
        return platform::Key::RightControl;
    }
    // Only a value outside the enum gets here.
    return platform::Key::Escape;
}

// Opposite directions share an axis, so of Left and Right held together the later one wins.
void press(platform::PadState& pad, Control control)
{
    switch (control) {
    case Control::Left:
        pad.x = -kAxis;
        break;
    case Control::Right:
        pad.x = kAxis;
        break;
    case Control::Up:
        pad.y = -kAxis;
        break;
    case Control::Down:
        pad.y = kAxis;
        break;
    default:
        // Numbered from Attack: Skill is 6 - 4 = button 2. A control placed before Attack needs
        // its own case, or the subtraction wraps.
        pad.buttons.set(static_cast<size_t>(control) - static_cast<size_t>(Control::Attack));
        break;
    }
}

// onPad searches this list; a control left out would have its key dropped.
constexpr Control kControls[] = {Control::Left,  Control::Right,    Control::Up,   Control::Down,
                                 Control::Attack, Control::Jump,    Control::Skill, Control::Soak,
                                 Control::Liberate, Control::Help,  Control::Pause};

}  // namespace

Hold onPad(const Hold& keyboard)
{
    Hold hold;
    for (platform::Key key : keyboard.keys) {
        for (Control control : kControls) {
            if (keyOf(control) == key) {
                press(hold.pad, control);
            }
        }
    }
    hold.quit = keyboard.quit;
    return hold;
}

Hold holdOf(const std::vector<Control>& controls, bool pad)
{
    Hold hold;
    for (Control control : controls) {
        if (pad) {
            press(hold.pad, control);
        } else {
            hold.keys.push_back(keyOf(control));
        }
    }
    return hold;
}

}  // namespace morva::runner
