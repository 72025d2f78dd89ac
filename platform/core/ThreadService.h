#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// What a thread is for. Message boxes are keyed by it in the headless back
// end, and logs name it.
enum class ThreadKind { Main, QuitQuestion, StreamWorker, Worker };

constexpr uint32_t kWaitForever = 0xFFFFFFFFu;

class ThreadImpl {
public:
    virtual ~ThreadImpl() = default;
    // Waits until the thread's body has returned.
    virtual void join() = 0;
    virtual bool finished() const = 0;
    // Lets the thread run on by itself; the handle no longer refers to it.
    virtual void detach() = 0;
};

class EventImpl {
public:
    virtual ~EventImpl() = default;
    virtual void signal() = 0;
    // True when the event was signalled (and is now reset), false on time-out.
    virtual bool wait(uint32_t timeoutMs) = 0;
};

class MutexImpl {
public:
    virtual ~MutexImpl() = default;
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

// Threads, wake events and locks. Everything that one layer thread waits for
// from another goes through here, so the headless back end can run them all
// on virtual time.
class ThreadService {
public:
    virtual ~ThreadService() = default;

    virtual std::unique_ptr<ThreadImpl> start(std::function<void()> body, ThreadKind kind) = 0;
    virtual std::unique_ptr<EventImpl> createEvent() = 0;
    virtual std::unique_ptr<MutexImpl> createMutex() = 0;

    // The kind of the calling thread (Main for the thread that built the platform).
    virtual ThreadKind currentKind() = 0;
};

}  // namespace platform
