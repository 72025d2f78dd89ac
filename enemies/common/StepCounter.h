#pragma once
#include <cstdint>

namespace morva::action::obj::enemy {

// A numbered phase and the updates counted in it: most enemy behaviours are
// "in this phase for so many updates, then the next".
struct StepCounter {
    int32_t state = 0;
    int32_t counter = 0;

    void enter(int32_t next)
    {
        state = next;
        counter = 0;
    }
    // Counts one update; true on the update that finds the count at `frames`
    // or more (before it is added).
    bool countTo(int32_t frames) { return counter++ >= frames; }
};

}  // namespace morva::action::obj::enemy
