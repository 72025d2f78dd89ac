#pragma once
#include "platform/core/ThreadService.h"

#include <chrono>
#include <functional>

namespace platform::system {

// Real threads, events and locks over the standard library. Waits of the main
// thread are cut into short slices so that a hook can run between them.
class SystemThreads : public ThreadService {
public:
    static constexpr std::chrono::milliseconds kMainWaitSlice{5};

    SystemThreads();

    std::unique_ptr<ThreadImpl> start(std::function<void()> body, ThreadKind kind) override;
    std::unique_ptr<EventImpl> createEvent() override;
    std::unique_ptr<MutexImpl> createMutex() override;
    ThreadKind currentKind() override;

    void setMainWaitHook(std::function<void()> hook);
    // Runs the hook when called on the main thread with one installed.
    static void runMainWaitHook();
    static bool hasMainWaitHook();
    static bool onMainThread();
};

}  // namespace platform::system
