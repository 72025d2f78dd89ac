/*
 * Keeps a repeat record per button bit and turns held buttons into pushes and releases. update
 * polls the device once and advances every record with that word; getState then answers from the
 * counters, so update has to run first in a frame. getState also uses up a pending release.
 */
#include "classlib/dxt/event/InputRepeat.h"

#include <algorithm>

namespace kolt::dxt::event {

InputRepeat::InputRepeat()
{
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        ButtonRepeat repeat;
        repeat.bit = 1 << i;
        repeats_.emplace(repeat.bit, repeat);
    }
}

void InputRepeat::setRepeat(int button, int mode, int interval, int delay, int maximum)
{
    // The keys are single bits, so a mask of two buttons such as 0x3 finds nothing.
    auto it = repeats_.find(button);
    if (it == repeats_.end()) {
        return;
    }
    ButtonRepeat& repeat = it->second;
    repeat.mode = mode;
    repeat.maximum = std::max(maximum, 0);
    repeat.delay = std::max(delay, 0);
    // Once per press works by counting the interval up to 2 and stopping.
    repeat.interval = mode == 0 ? 2 : std::max(interval, 0);
}

void InputRepeat::update()
{
    int word = poll();
    for (auto& entry : repeats_) {
        advance(entry.second, word);
    }
}

void InputRepeat::advance(ButtonRepeat& repeat, int word)
{
    if ((word & repeat.bit) == 0) {
        repeat.held = false;
        repeat.intervalCounter = 0;
        repeat.delayCounter = 0;
        repeat.repeats = 0;
        return;
    }
    if (repeat.mode != 4) {
        // The full counter stays visible to getState for one frame and restarts here. Mode 0 is
        // left out, so its counter rests at 2 until the button is let go.
        if (repeat.mode != 0 && repeat.intervalCounter == repeat.interval) {
            repeat.intervalCounter = 0;
        }
        if (repeat.delayCounter == repeat.delay) {
            if (repeat.interval > 0 && repeat.intervalCounter < repeat.interval) {
                ++repeat.intervalCounter;
            }
        } else if (repeat.delay > 0 && repeat.delayCounter < repeat.delay) {
            ++repeat.delayCounter;
        }
        if (repeat.repeats < repeat.maximum && repeat.intervalCounter == repeat.interval) {
            ++repeat.repeats;
        }
    }
    // Frames without the button leave heldBefore alone, so a release waits for getState until the
    // next press overwrites it.
    repeat.heldBefore = repeat.held;
    repeat.held = true;
}

ButtonState InputRepeat::getState(int button)
{
    auto it = repeats_.find(button);
    if (it == repeats_.end()) {
        return BUTTON_NONE;
    }
    ButtonRepeat& repeat = it->second;
    ButtonState state = BUTTON_NONE;
    if (repeat.held) {
        bool pushed = false;
        // With delay 5 and interval 3, mode 2 pushes on held frames 1, 8, 11 and 14.
        bool onRepeat = repeat.delayCounter == 1 || repeat.intervalCounter == repeat.interval;
        switch (repeat.mode) {
        case 0: pushed = repeat.intervalCounter == 1; break;
        case 1: pushed = repeat.intervalCounter == repeat.interval; break;
        case 2: pushed = onRepeat; break;
        // With a maximum of 2 and the same timing, every frame from 11 on is a push; a maximum of
        // 0 pushes from the first frame.
        case 3: pushed = repeat.repeats == repeat.maximum || onRepeat; break;
        default: pushed = true; break;
        }
        if (pushed) {
            state = BUTTON_PUSHED;
        }
    } else if (repeat.mode == 4) {
        state = BUTTON_RELEASED;
    }
    // Clearing the flag reports the release once; outside mode 4 a second call answers
    // BUTTON_NONE.
    if (repeat.heldBefore && !repeat.held) {
        state = BUTTON_RELEASED;
        repeat.heldBefore = false;
    }
    return state;
}

}  // namespace kolt::dxt::event
