/*
 * Measures time from the clock's construction and sleeps for real. On the main thread with a wait
 * hook installed, a sleep becomes a loop of hook calls and short naps.
 */
#include "platform/system/SystemClock.h"

#include "platform/system/SystemThreads.h"

#include <algorithm>
#include <thread>

namespace platform::system {

SystemClock::SystemClock() : origin_(std::chrono::steady_clock::now()) {}

uint32_t SystemClock::nowMs()
{
    auto elapsed = std::chrono::steady_clock::now() - origin_;
    // The count wraps to 0 after 2^32 ms, about 49.7 days; unsigned subtraction of two readings
    // still gives the right shorter interval.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SystemClock::sleepMs(uint32_t ms)
{
    if (!SystemThreads::hasMainWaitHook() || !SystemThreads::onMainThread()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        // The hook runs before the time is tested, so even a sleep of 0 ms calls it once.
        SystemThreads::runMainWaitHook();
        auto now = std::chrono::steady_clock::now();
        if (now >= end) {
            return;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(end - now, SystemThreads::kMainWaitSlice));
    }
}

}  // namespace platform::system
