/*
 * Builds threads, events and mutexes on one routine, waitUntil, so that a main thread blocked in
 * any of them keeps calling the installed hook. Each object keeps a flag (finished, signalled or
 * held) under an internal std::mutex, and changes to the flag notify a condition variable. The
 * main thread's id and the hook are shared by the whole process, not kept per SystemThreads
 * object.
 */
#include "platform/system/SystemThreads.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

namespace platform::system {

namespace {

std::thread::id mainThreadId;
std::function<void()> mainWaitHook;
// Set at the start of each thread made by SystemThread; a thread begun elsewhere keeps the initial
// Main.
thread_local ThreadKind currentThreadKind = ThreadKind::Main;

// Waits on `cv` until `ready` holds or the deadline passes, in slices on the
// main thread so the wait hook keeps running.
template <typename Ready>
bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, Ready ready,
               uint32_t timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const bool forever = timeoutMs == kWaitForever;
    // The deadline is meaningless when waiting forever and is not consulted then; the 0 only keeps
    // the sentinel out of the time arithmetic.
    const auto deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : timeoutMs);
    const bool sliced = SystemThreads::onMainThread() && mainWaitHook;
    while (!ready()) {
        if (sliced) {
            // The hook runs without the lock, so it may signal the very event being waited for or
            // release the mutex. Since the flag can change meanwhile, it is tested again before
            // sleeping; a notification sent in that gap would otherwise be missed.
            lock.unlock();
            SystemThreads::runMainWaitHook();
            lock.lock();
            if (ready()) {
                break;
            }
        }
        // An unsliced endless wait wakes hourly merely to test the flag again. A sliced wait of 12
        // ms sleeps about 5, 5 and 2 ms if the hook takes no time.
        auto until = forever ? Clock::now() + (sliced ? SystemThreads::kMainWaitSlice : std::chrono::hours(1))
                             : deadline;
        if (sliced && !forever) {
            until = std::min(until, Clock::now() + SystemThreads::kMainWaitSlice);
        }
        cv.wait_until(lock, until);
        // A timeout of 0 gets here on the first pass and so acts as a poll, with one hook call on
        // the main thread if the flag was not yet set.
        if (!forever && Clock::now() >= deadline) {
            return ready();
        }
    }
    return true;
}

// Shared by the thread and its handle, so that a detached thread can still report its end after
// the handle is gone.
struct ThreadState {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};

class SystemThread : public ThreadImpl {
public:
    SystemThread(std::function<void()> body, ThreadKind kind) : state_(std::make_shared<ThreadState>())
    {
        thread_ = std::thread([state = state_, body = std::move(body), kind]() {
            currentThreadKind = kind;
            try {
                body();
            } catch (...) {
                std::fputs("platform: a thread ended with an uncaught exception\n", stderr);
                std::terminate();
            }
            std::lock_guard<std::mutex> lock(state->mutex);
            state->finished = true;
            state->done.notify_all();
        });
    }

    ~SystemThread() override
    {
        // Destroying a joinable std::thread would terminate the process, so a handle dropped
        // without join lets its thread run on.
        if (thread_.joinable()) {
            thread_.detach();
        }
    }

    void join() override
    {
        {
            std::unique_lock<std::mutex> lock(state_->mutex);
            // std::thread::join cannot run the hook, so the long wait is for the finished flag,
            // and the real join only covers the thread's last steps. After detach there is nothing
            // left to join, but this wait still works.
            waitUntil(lock, state_->done, [this] { return state_->finished; }, kWaitForever);
        }
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    bool finished() const override
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->finished;
    }

    void detach() override
    {
        if (thread_.joinable()) {
            thread_.detach();
        }
    }

private:
    std::shared_ptr<ThreadState> state_;
    std::thread thread_;
};

// An event that resets itself: a signal is kept until one wait consumes it, and several signals
// before that count as one.
class SystemEvent : public EventImpl {
public:
    void signal() override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        signalled_ = true;
        cv_.notify_one();
    }

    bool wait(uint32_t timeoutMs) override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        bool got = waitUntil(lock, cv_, [this] { return signalled_; }, timeoutMs);
        if (got) {
            signalled_ = false;
        }
        return got;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_ = false;
};

// The lock is the held_ flag, not mutex_, which guards only the flag; that lets the main thread
// wait in slices. It is not recursive: a holder that locks again waits forever.
class SystemMutex : public MutexImpl {
public:
    void lock() override
    {
        std::unique_lock<std::mutex> guard(mutex_);
        waitUntil(guard, cv_, [this] { return !held_; }, kWaitForever);
        held_ = true;
    }

    void unlock() override
    {
        std::lock_guard<std::mutex> guard(mutex_);
        held_ = false;
        cv_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool held_ = false;
};

}  // namespace

SystemThreads::SystemThreads()
{
    mainThreadId = std::this_thread::get_id();
}

std::unique_ptr<ThreadImpl> SystemThreads::start(std::function<void()> body, ThreadKind kind)
{
    return std::make_unique<SystemThread>(std::move(body), kind);
}

std::unique_ptr<EventImpl> SystemThreads::createEvent()
{
    return std::make_unique<SystemEvent>();
}

std::unique_ptr<MutexImpl> SystemThreads::createMutex()
{
    return std::make_unique<SystemMutex>();
}

ThreadKind SystemThreads::currentKind()
{
    return onMainThread() ? ThreadKind::Main : currentThreadKind;
}

void SystemThreads::setMainWaitHook(std::function<void()> hook)
{
    mainWaitHook = std::move(hook);
}

void SystemThreads::runMainWaitHook()
{
    if (mainWaitHook && onMainThread()) {
        mainWaitHook();
    }
}

bool SystemThreads::hasMainWaitHook()
{
    return static_cast<bool>(mainWaitHook);
}

bool SystemThreads::onMainThread()
{
    return std::this_thread::get_id() == mainThreadId;
}

}  // namespace platform::system
