#pragma once
#include "tools/replay/HeadlessGame.h"

#include <vector>

namespace morva::runner {

using replay::Hold;

// What the player does, on the keyboard of the default settings or on the
// first pad (the pad's buttons carry the same action numbers as the keys).
enum class Control {
    Left,
    Right,
    Up,
    Down,
    Attack,  // Z, button 0
    Jump,    // X, button 1
    Skill,   // C, button 2
    Soak,    // V, button 3
    Liberate,  // A, button 4
    Help,    // S, button 5
    Pause,   // right Ctrl, button 6
};

// The frame's hold of the controls, on the keyboard or on the pad.
Hold holdOf(const std::vector<Control>& controls, bool pad);
// A hold of the keyboard's controls moved to the pad (keys that are no
// control of the game are dropped); the quit goes with it.
Hold onPad(const Hold& keyboard);

}  // namespace morva::runner
