#pragma once
#include "platform/core/ThreadService.h"

#include <functional>
#include <memory>

namespace platform {

// A thread of the layer. A handle may be started again once its previous run
// has ended; a handle destroyed while its thread runs lets the thread run on.
class Thread {
public:
    explicit Thread(ThreadKind kind = ThreadKind::Worker);
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the body on a new thread. A previous run must have finished; it is
    // joined first. Returns false when the previous run is still going.
    bool start(std::function<void()> body);
    void join();
    bool running() const;
    void detach();

private:
    ThreadKind kind_;
    std::unique_ptr<ThreadImpl> impl_;
};

// An auto-reset wake event: a signal wakes one waiter, or the next wait when
// no one waits; several signals before a wait merge into one.
class WakeEvent {
public:
    WakeEvent();
    ~WakeEvent();
    WakeEvent(const WakeEvent&) = delete;
    WakeEvent& operator=(const WakeEvent&) = delete;

    void signal();
    bool wait(uint32_t timeoutMs = kWaitForever);

private:
    std::unique_ptr<EventImpl> impl_;
};

// A lock between layer threads; usable with std::lock_guard.
class Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock();
    void unlock();

private:
    std::unique_ptr<MutexImpl> impl_;
};

void sleepMs(uint32_t ms);
uint32_t nowMs();

}  // namespace platform
