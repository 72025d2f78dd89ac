#pragma once
#include "platform/audio/AudioEngine.h"

#include <atomic>
#include <thread>

namespace platform::audio {

// An output without a sound card: pulls the engine at the pace of the real
// clock and throws the samples away, so buffers still move, end and notify.
class ClockDrivenOutput {
public:
    explicit ClockDrivenOutput(AudioEngine& engine);
    ~ClockDrivenOutput();
    ClockDrivenOutput(const ClockDrivenOutput&) = delete;
    ClockDrivenOutput& operator=(const ClockDrivenOutput&) = delete;

private:
    void run();

    AudioEngine& engine_;
    std::atomic<bool> quit_{false};
    std::thread thread_;
};

}  // namespace platform::audio
