#pragma once
#include "platform/core/Clock.h"
#include "platform/core/ThreadService.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::headless {

class TimeSource;

struct SleepRecord {
    ThreadKind kind;
    uint32_t ms;
    uint64_t at;  // virtual time when the sleep began
};

// Virtual time over every thread the layer starts. Exactly one layer thread
// runs at a time; the others are blocked in a layer call (sleep, event wait,
// join, lock). When every thread is blocked, time jumps to the earliest
// pending instant, the time sources do what is due, and the threads whose
// wait is over run again, oldest first. Runs are therefore deterministic and
// never wait in real time.
class VirtualScheduler : public Clock, public ThreadService {
public:
    explicit VirtualScheduler(uint32_t startMs = 0);
    ~VirtualScheduler() override;
    VirtualScheduler(const VirtualScheduler&) = delete;
    VirtualScheduler& operator=(const VirtualScheduler&) = delete;

    // Clock
    uint32_t nowMs() override;
    void sleepMs(uint32_t ms) override;

    // ThreadService
    std::unique_ptr<ThreadImpl> start(std::function<void()> body, ThreadKind kind) override;
    std::unique_ptr<EventImpl> createEvent() override;
    std::unique_ptr<MutexImpl> createMutex() override;
    ThreadKind currentKind() override;

    // Virtual milliseconds since the scheduler began (64 bits, never wraps).
    uint64_t elapsedMs();
    // Lets time pass on the calling thread without recording a sleep (a test
    // making a frame slow).
    void advance(uint32_t ms);
    std::vector<SleepRecord> sleeps();
    void clearSleeps();

    void addTimeSource(TimeSource* source);
    void removeTimeSource(TimeSource* source);

    struct Task;
    struct EventState;
    struct MutexState;

private:
    friend class VirtualThread;
    friend class VirtualEvent;
    friend class VirtualMutex;

    using Lock = std::unique_lock<std::mutex>;

    Task& self();
    void block(Lock& lock, Task& task);
    void dispatch(Lock& lock);
    bool advanceTime(Lock& lock);
    void makeRunnable(Task& task, bool timedOut);
    void wait(Lock& lock, Task& task, std::optional<uint64_t> deadline);
    void finish(Lock& lock, const std::shared_ptr<Task>& task);
    void reportDeadlock();

    void signal(EventState& event);
    bool waitFor(EventState& event, uint32_t timeoutMs);
    void lockMutex(MutexState& mutex);
    void unlockMutex(MutexState& mutex);
    void join(const std::shared_ptr<Task>& task);
    void forget(const std::shared_ptr<Task>& task);

    std::mutex mutex_;
    uint32_t startMs_;
    uint64_t now_ = 0;
    uint64_t nextOrder_ = 0;
    bool shuttingDown_ = false;
    Task* running_ = nullptr;
    std::shared_ptr<Task> main_;
    std::vector<std::shared_ptr<Task>> tasks_;  // every task not yet forgotten, oldest first
    std::vector<TimeSource*> sources_;
    std::vector<SleepRecord> sleeps_;
    std::condition_variable allEnded_;
};

}  // namespace platform::headless
