#pragma once
#include <cstdint>
#include <optional>

namespace platform::headless {

// Something that works at virtual instants of its own (the mixer pulling
// audio, notifications, scripted answers), stepped by the scheduler whenever
// every thread is blocked.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    // The next instant, in virtual milliseconds since the scheduler began, at
    // which this source has work; nullopt when it has none.
    virtual std::optional<uint64_t> nextDue() = 0;
    // Does the work due up to and including the instant. Runs while no layer
    // thread runs; it may signal events.
    virtual void advanceTo(uint64_t instant) = 0;
};

}  // namespace platform::headless
