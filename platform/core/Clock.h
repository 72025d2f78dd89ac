#pragma once
#include <cstdint>

namespace platform {

// Millisecond time as the game sees it: a 32-bit counter that wraps, and a
// sleep of the calling thread.
class Clock {
public:
    virtual ~Clock() = default;

    virtual uint32_t nowMs() = 0;
    virtual void sleepMs(uint32_t ms) = 0;

    // The system timer period. Sleeps here are already precise to the
    // millisecond, so both back ends only keep count of the requests.
    virtual void beginPeriod(uint32_t ms) { ++periodDepth_; (void)ms; }
    virtual void endPeriod(uint32_t ms) { --periodDepth_; (void)ms; }
    int periodDepth() const { return periodDepth_; }

private:
    int periodDepth_ = 0;
};

}  // namespace platform
