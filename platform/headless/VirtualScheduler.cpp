/*
 * Runs real OS threads one at a time over a virtual clock, passing the turn between them through
 * running_. A call that has to block goes through wait and block, which mark the caller's Task and
 * let dispatch pick the oldest runnable one, or step time when there is none. Signals and unlocks
 * only mark a waiter runnable; the caller keeps the turn until it blocks or ends. mutex_ guards
 * the tasks, queues and clock, and is released while time sources work. The destructor switches to
 * a mode where waits return at once, so that threads can run to their end.
 */
#include "platform/headless/VirtualScheduler.h"

#include "platform/headless/TimeSource.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

namespace platform::headless {

// One layer thread. order grows with each start and decides who runs first. waitingEvent or
// waitingMutex is set just while the task sits in that object's waiters list; for a sleep or a
// join both stay null.
struct VirtualScheduler::Task {
    enum class State { Runnable, Running, Blocked, Ended };

    uint64_t order = 0;
    ThreadKind kind = ThreadKind::Main;
    State state = State::Running;
    std::condition_variable cv;
    std::optional<uint64_t> deadline;
    bool timedOut = false;
    EventState* waitingEvent = nullptr;
    MutexState* waitingMutex = nullptr;
    std::vector<Task*> joiners;
    std::thread thread;
    bool detached = false;
};

struct VirtualScheduler::EventState {
    // The flag and a waiter never occur together: signal sets it only when nobody waits, and
    // waitFor uses it up before it would queue.
    bool signalled = false;
    std::vector<Task*> waiters;  // oldest task first
};

struct VirtualScheduler::MutexState {
    Task* owner = nullptr;
    std::vector<Task*> waiters;
};

namespace {

thread_local VirtualScheduler::Task* currentTask = nullptr;

// Sorts by start order, not by arrival: if thread 3 waits first and thread 2 comes later, the list
// is 2, 3.
void insertByOrder(std::vector<VirtualScheduler::Task*>& list, VirtualScheduler::Task* task)
{
    auto at = std::find_if(list.begin(), list.end(),
                           [task](VirtualScheduler::Task* other) { return other->order > task->order; });
    list.insert(at, task);
}

void erase(std::vector<VirtualScheduler::Task*>& list, VirtualScheduler::Task* task)
{
    list.erase(std::remove(list.begin(), list.end(), task), list.end());
}

const char* kindName(ThreadKind kind)
{
    switch (kind) {
    case ThreadKind::Main: return "main";
    case ThreadKind::QuitQuestion: return "quit question";
    case ThreadKind::StreamWorker: return "stream worker";
    case ThreadKind::Worker: return "worker";
    }
    return "?";
}

}  // namespace

class VirtualThread : public ThreadImpl {
public:
    VirtualThread(VirtualScheduler& scheduler, std::shared_ptr<VirtualScheduler::Task> task)
        : scheduler_(scheduler), task_(std::move(task))
    {
    }
    // Dropping the handle does not stop the thread; it leaves the cleanup to the scheduler. The
    // scheduler must therefore outlive a handle that still holds a task.
    ~VirtualThread() override { detach(); }

    void join() override
    {
        if (task_) {
            scheduler_.join(task_);
            task_.reset();
        }
    }

    bool finished() const override
    {
        if (!task_) {
            return true;
        }
        std::lock_guard<std::mutex> lock(scheduler_.mutex_);
        return task_->state == VirtualScheduler::Task::State::Ended;
    }

    void detach() override
    {
        if (task_) {
            scheduler_.forget(task_);
            task_.reset();
        }
    }

private:
    VirtualScheduler& scheduler_;
    std::shared_ptr<VirtualScheduler::Task> task_;
};

class VirtualEvent : public EventImpl {
public:
    explicit VirtualEvent(VirtualScheduler& scheduler) : scheduler_(scheduler) {}
    void signal() override { scheduler_.signal(state_); }
    bool wait(uint32_t timeoutMs) override { return scheduler_.waitFor(state_, timeoutMs); }

private:
    VirtualScheduler& scheduler_;
    VirtualScheduler::EventState state_;
};

class VirtualMutex : public MutexImpl {
public:
    explicit VirtualMutex(VirtualScheduler& scheduler) : scheduler_(scheduler) {}
    void lock() override { scheduler_.lockMutex(state_); }
    void unlock() override { scheduler_.unlockMutex(state_); }

private:
    VirtualScheduler& scheduler_;
    VirtualScheduler::MutexState state_;
};

VirtualScheduler::VirtualScheduler(uint32_t startMs) : startMs_(startMs)
{
    main_ = std::make_shared<Task>();
    main_->order = nextOrder_++;
    main_->kind = ThreadKind::Main;
    main_->state = Task::State::Running;
    tasks_.push_back(main_);
    running_ = main_.get();
    currentTask = main_.get();
}

VirtualScheduler::~VirtualScheduler()
{
    Lock lock(mutex_);
    // Let every thread still alive run freely to its end: their waits return
    // at once from here on.
    shuttingDown_ = true;
    for (auto& task : tasks_) {
        task->cv.notify_all();
    }
    // Waits up to ten real seconds. main_ is left out because it stands for the constructing
    // thread and never reaches finish.
    bool ended = allEnded_.wait_for(lock, std::chrono::seconds(10), [this] {
        return std::all_of(tasks_.begin(), tasks_.end(), [this](const std::shared_ptr<Task>& t) {
            return t == main_ || t->state == Task::State::Ended;
        });
    });
    if (!ended) {
        std::fputs("headless: threads still running when the platform was destroyed\n", stderr);
        std::abort();
    }
    // The joins need the lock released, since an ending thread may still need mutex_ on its way
    // out. The copy keeps the tasks alive and the list steady meanwhile.
    std::vector<std::shared_ptr<Task>> tasks = tasks_;
    lock.unlock();
    for (auto& task : tasks) {
        if (task->thread.joinable()) {
            task->thread.join();
        }
    }
    if (currentTask == main_.get()) {
        currentTask = nullptr;
    }
}

VirtualScheduler::Task& VirtualScheduler::self()
{
    if (currentTask == nullptr) {
        std::fputs("headless: a thread the layer did not start called a blocking layer function\n", stderr);
        std::abort();
    }
    return *currentTask;
}

uint32_t VirtualScheduler::nowMs()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Wraps at 32 bits: a start of 0xFFFFFFF0 with 32 ms elapsed reads 16.
    return startMs_ + static_cast<uint32_t>(now_);
}

uint64_t VirtualScheduler::elapsedMs()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return now_;
}

void VirtualScheduler::sleepMs(uint32_t ms)
{
    Lock lock(mutex_);
    Task& task = self();
    sleeps_.push_back({task.kind, ms, now_});
    // Even 0 ms gives up the turn: the deadline is due at once, but it is looked at only when no
    // other task is runnable.
    wait(lock, task, now_ + ms);
}

void VirtualScheduler::advance(uint32_t ms)
{
    Lock lock(mutex_);
    wait(lock, self(), now_ + ms);
}

std::vector<SleepRecord> VirtualScheduler::sleeps()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return sleeps_;
}

void VirtualScheduler::clearSleeps()
{
    std::lock_guard<std::mutex> lock(mutex_);
    sleeps_.clear();
}

void VirtualScheduler::addTimeSource(TimeSource* source)
{
    std::lock_guard<std::mutex> lock(mutex_);
    sources_.push_back(source);
}

void VirtualScheduler::removeTimeSource(TimeSource* source)
{
    std::lock_guard<std::mutex> lock(mutex_);
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

ThreadKind VirtualScheduler::currentKind()
{
    return currentTask ? currentTask->kind : ThreadKind::Main;
}

void VirtualScheduler::wait(Lock& lock, Task& task, std::optional<uint64_t> deadline)
{
    task.deadline = deadline;
    task.timedOut = false;
    block(lock, task);
}

// Gives the turn away and returns when it comes back. dispatch may pick this very task, if its
// deadline is the next instant; running_ then already matches and the wait below does not sleep.
void VirtualScheduler::block(Lock& lock, Task& task)
{
    if (shuttingDown_) {
        task.deadline.reset();
        task.timedOut = true;
        return;
    }
    task.state = Task::State::Blocked;
    dispatch(lock);
    task.cv.wait(lock, [&] { return running_ == &task || shuttingDown_; });
    // Still Blocked means that shutdown cut the wait short. A task already made Runnable had its
    // wait settled before and keeps that result.
    if (shuttingDown_ && task.state == Task::State::Blocked) {
        task.timedOut = true;
        // Leaves the list, so that a later signal does not pick a task that has stopped waiting.
        if (task.waitingEvent) {
            erase(task.waitingEvent->waiters, &task);
            task.waitingEvent = nullptr;
        }
        if (task.waitingMutex) {
            erase(task.waitingMutex->waiters, &task);
            task.waitingMutex->owner = &task;
            task.waitingMutex = nullptr;
        }
    }
    task.deadline.reset();
    task.state = Task::State::Running;
}

void VirtualScheduler::makeRunnable(Task& task, bool timedOut)
{
    task.state = Task::State::Runnable;
    task.timedOut = timedOut;
    task.deadline.reset();
}

void VirtualScheduler::dispatch(Lock& lock)
{
    running_ = nullptr;
    for (;;) {
        if (shuttingDown_) {
            return;
        }
        for (auto& task : tasks_) {
            if (task->state == Task::State::Runnable) {
                running_ = task.get();
                task->cv.notify_all();
                return;
            }
        }
        if (!advanceTime(lock)) {
            reportDeadlock();
        }
    }
}

// Moves now_ to the earliest deadline or source instant. If at 100 one task sleeps until 150 and
// another's event wait ends at 130, now_ becomes 130 and only the second is made runnable. Returns
// false when nothing is pending.
bool VirtualScheduler::advanceTime(Lock& lock)
{
    std::optional<uint64_t> next;
    auto consider = [&next](std::optional<uint64_t> instant) {
        if (instant && (!next || *instant < *next)) {
            next = instant;
        }
    };
    for (auto& task : tasks_) {
        if (task->state == Task::State::Blocked) {
            consider(task->deadline);
        }
    }
    for (TimeSource* source : sources_) {
        // nextDue runs with mutex_ held, so it must not call a scheduler method that locks it.
        consider(source->nextDue());
    }
    if (!next) {
        return false;
    }
    now_ = std::max(now_, *next);

    // Sources run first, without the lock, so that they can signal events.
    std::vector<TimeSource*> due;
    for (TimeSource* source : sources_) {
        auto instant = source->nextDue();
        if (instant && *instant <= now_) {
            due.push_back(source);
        }
    }
    if (!due.empty()) {
        lock.unlock();
        // Each source must move its next instant beyond now_ or report none; otherwise, with no
        // task runnable, dispatch keeps returning to this instant.
        for (TimeSource* source : due) {
            source->advanceTo(now_);
        }
        lock.lock();
    }
    // A task signalled by a source above is no longer Blocked, so a signal at the very instant of
    // the timeout wins.
    for (auto& task : tasks_) {
        if (task->state == Task::State::Blocked && task->deadline && *task->deadline <= now_) {
            if (task->waitingEvent) {
                erase(task->waitingEvent->waiters, task.get());
                task->waitingEvent = nullptr;
            }
            makeRunnable(*task, true);
        }
    }
    return true;
}

// Does not return, and dispatch relies on that. No blocked task has a deadline here, so one that
// waits for neither an event nor a lock must be in join.
void VirtualScheduler::reportDeadlock()
{
    std::fprintf(stderr, "headless: every thread is blocked with nothing pending at %llu ms\n",
                 static_cast<unsigned long long>(now_));
    for (auto& task : tasks_) {
        std::fprintf(stderr, "  thread %llu (%s): %s\n", static_cast<unsigned long long>(task->order),
                     kindName(task->kind),
                     task->waitingEvent ? "waits for an event"
                     : task->waitingMutex ? "waits for a lock"
                     : task->state == Task::State::Ended ? "ended"
                                                         : "waits for a thread");
    }
    std::abort();
}

std::unique_ptr<ThreadImpl> VirtualScheduler::start(std::function<void()> body, ThreadKind kind)
{
    Lock lock(mutex_);
    auto task = std::make_shared<Task>();
    task->order = nextOrder_++;
    task->kind = kind;
    task->state = Task::State::Runnable;
    tasks_.push_back(task);
    // Outside shutdown the body cannot begin before the caller gives up the turn. Holding the lock
    // also ensures that task->thread is assigned before the new thread can reach finish, which may
    // detach it.
    task->thread = std::thread([this, task, body = std::move(body)]() {
        {
            Lock inner(mutex_);
            currentTask = task.get();
            task->cv.wait(inner, [&] { return running_ == task.get() || shuttingDown_; });
            task->state = Task::State::Running;
        }
        try {
            body();
        } catch (...) {
            std::fputs("headless: a thread ended with an uncaught exception\n", stderr);
            std::terminate();
        }
        Lock inner(mutex_);
        finish(inner, task);
    });
    return std::make_unique<VirtualThread>(*this, task);
}

void VirtualScheduler::finish(Lock& lock, const std::shared_ptr<Task>& task)
{
    task->state = Task::State::Ended;
    for (Task* joiner : task->joiners) {
        if (!shuttingDown_) {
            makeRunnable(*joiner, false);
        }
    }
    task->joiners.clear();
    if (task->detached) {
        // Nobody will join this thread any more, and destroying a std::thread that is still
        // joinable ends the program.
        task->thread.detach();
        tasks_.erase(std::remove(tasks_.begin(), tasks_.end(), task), tasks_.end());
    }
    allEnded_.notify_all();
    if (running_ == task.get()) {
        dispatch(lock);
    }
}

void VirtualScheduler::join(const std::shared_ptr<Task>& task)
{
    Lock lock(mutex_);
    if (task->state != Task::State::Ended) {
        Task& me = self();
        task->joiners.push_back(&me);
        wait(lock, me, std::nullopt);
    }
    // Ended is set before the OS thread has really exited, and in shutdown wait returns even
    // earlier. That thread may still need mutex_ to finish, so joining it with the lock held could
    // hang.
    lock.unlock();
    if (task->thread.joinable()) {
        task->thread.join();
    }
    lock.lock();
    tasks_.erase(std::remove(tasks_.begin(), tasks_.end(), task), tasks_.end());
}

void VirtualScheduler::forget(const std::shared_ptr<Task>& task)
{
    Lock lock(mutex_);
    if (task->state == Task::State::Ended) {
        lock.unlock();
        if (task->thread.joinable()) {
            task->thread.join();
        }
        lock.lock();
        tasks_.erase(std::remove(tasks_.begin(), tasks_.end(), task), tasks_.end());
        return;
    }
    task->detached = true;
}

std::unique_ptr<EventImpl> VirtualScheduler::createEvent()
{
    return std::make_unique<VirtualEvent>(*this);
}

std::unique_ptr<MutexImpl> VirtualScheduler::createMutex()
{
    return std::make_unique<VirtualMutex>(*this);
}

void VirtualScheduler::signal(EventState& event)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // With nobody waiting, the signal is kept for one later wait; two in a row still let just one
    // through. Otherwise only the oldest waiter wakes and the flag stays clear.
    if (event.waiters.empty()) {
        event.signalled = true;
        return;
    }
    Task* waiter = event.waiters.front();
    event.waiters.erase(event.waiters.begin());
    waiter->waitingEvent = nullptr;
    makeRunnable(*waiter, false);
}

bool VirtualScheduler::waitFor(EventState& event, uint32_t timeoutMs)
{
    Lock lock(mutex_);
    if (event.signalled) {
        event.signalled = false;
        return true;
    }
    // A zero timeout only polls and does not give up the turn.
    if (timeoutMs == 0 || shuttingDown_) {
        return false;
    }
    Task& me = self();
    me.waitingEvent = &event;
    insertByOrder(event.waiters, &me);
    wait(lock, me, timeoutMs == kWaitForever ? std::nullopt : std::optional<uint64_t>(now_ + timeoutMs));
    return !me.timedOut;
}

void VirtualScheduler::lockMutex(MutexState& mutex)
{
    Lock lock(mutex_);
    Task& me = self();
    if (mutex.owner == nullptr || shuttingDown_) {
        mutex.owner = &me;
        return;
    }
    if (mutex.owner == &me) {
        std::fputs("headless: a thread locked a lock it already holds\n", stderr);
        std::abort();
    }
    me.waitingMutex = &mutex;
    insertByOrder(mutex.waiters, &me);
    wait(lock, me, std::nullopt);
}

void VirtualScheduler::unlockMutex(MutexState& mutex)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (mutex.waiters.empty()) {
        mutex.owner = nullptr;
        return;
    }
    // The lock passes straight to the oldest waiter. The caller keeps running but cannot take it
    // back first: if it locks again, it has to queue.
    Task* next = mutex.waiters.front();
    mutex.waiters.erase(mutex.waiters.begin());
    next->waitingMutex = nullptr;
    mutex.owner = next;
    makeRunnable(*next, false);
}

}  // namespace platform::headless
