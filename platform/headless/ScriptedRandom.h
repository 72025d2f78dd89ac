#pragma once
#include "platform/core/SecureRandom.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

namespace platform::headless {

// The secure source for tests: values (or failures) queued by the test come
// first; after them a fixed pseudo-random sequence keeps runs repeatable.
class ScriptedRandom : public SecureRandom {
public:
    bool draw(uint32_t& value) override;

    void push(uint32_t value);
    void pushFailure();
    void clear();
    int draws() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::optional<uint32_t>> script_;
    uint64_t state_ = 0x9E3779B97F4A7C15ull;
    int draws_ = 0;
};

}  // namespace platform::headless
