#pragma once

namespace kolt::dxt::event {

// How one button turns holding into pushes. Counters run while the button is
// held and fall back to 0 on the first frame without it.
struct ButtonRepeat {
    bool held = false;
    // What held was before the last update in which the button was held.
    bool heldBefore = false;
    int bit = 0;
    int mode = 4;
    int intervalCounter = 0;
    int delayCounter = 0;
    int repeats = 0;
    int delay = 0;
    int interval = 0;
    int maximum = 0;
};

}  // namespace kolt::dxt::event
