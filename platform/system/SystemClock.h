#pragma once
#include "platform/core/Clock.h"

#include <chrono>

namespace platform::system {

// Monotonic wall time truncated to 32 bits, and real sleeps.
class SystemClock : public Clock {
public:
    SystemClock();
    uint32_t nowMs() override;
    void sleepMs(uint32_t ms) override;

private:
    std::chrono::steady_clock::time_point origin_;
};

}  // namespace platform::system
