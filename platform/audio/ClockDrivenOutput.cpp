/*
 * A worker thread wakes about every 20 ms, works out how many frames the steady clock has called
 * for since it began, and has the engine render the shortfall into a scratch buffer.
 */
#include "platform/audio/ClockDrivenOutput.h"

#include <chrono>
#include <vector>

namespace platform::audio {

ClockDrivenOutput::ClockDrivenOutput(AudioEngine& engine) : engine_(engine), thread_([this] { run(); }) {}

ClockDrivenOutput::~ClockDrivenOutput()
{
    quit_ = true;
    thread_.join();
}

void ClockDrivenOutput::run()
{
    using clock = std::chrono::steady_clock;
    const auto begin = clock::now();
    uint64_t rendered = 0;
    std::vector<int16_t> scratch;
    while (!quit_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - begin).count();
        uint64_t target = static_cast<uint64_t>(elapsed) * AudioEngine::kOutputRate / 1000000;
        if (target > rendered) {
            // At most one second is rendered after a long stall; the rest is dropped, since
            // `rendered` still jumps to the target.
            size_t frames = static_cast<size_t>(std::min<uint64_t>(target - rendered, AudioEngine::kOutputRate));
            scratch.resize(frames * 2);
            engine_.render(scratch.data(), frames);
            rendered = target;
        }
    }
}

}  // namespace platform::audio
