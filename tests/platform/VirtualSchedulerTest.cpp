/*
 * Checks the headless scheduler, whose clock is a number that moves on when the threads block, so
 * the tests can demand exact milliseconds and an exact order. The test body is the main thread,
 * and workers get their turn when it sleeps, waits, locks or joins. Threads write what they did
 * and when into trace_, which is then compared with the expected sequence. A time source can also
 * join in, with due times of its own between the threads' wake-ups.
 */
#include "platform/core/Thread.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/TimeSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using platform::Mutex;
using platform::Thread;
using platform::ThreadKind;
using platform::WakeEvent;
using platform::headless::HeadlessPlatform;

namespace {

class VirtualTime : public ::testing::Test {
protected:
    // The default argument makes this the constructor plain tests use, while a derived fixture
    // passes another start for the 32-bit clock.
    explicit VirtualTime(uint32_t startMs = 0) : platform_(HeadlessPlatform::Options{startMs}), install_(platform_) {}

    uint64_t now() { return platform_.scheduler().elapsedMs(); }
    // No lock guards trace_; the tests rely on the scheduler letting the logging threads take
    // turns.
    void log(const std::string& what) { trace_.push_back(what + "@" + std::to_string(now())); }

    HeadlessPlatform platform_;
    platform::PlatformInstall install_;
    std::vector<std::string> trace_;
};

TEST_F(VirtualTime, MainSleepAdvancesAtOnceAndIsRecorded)
{
    platform::sleepMs(16);
    platform::sleepMs(17);
    EXPECT_EQ(platform::nowMs(), 33u);
    auto sleeps = platform_.scheduler().sleeps();
    ASSERT_EQ(sleeps.size(), 2u);
    EXPECT_EQ(sleeps[1].ms, 17u);
    // A record holds the time its sleep began: the second starts at 16, where the first ended, and
    // brings the clock to 33.
    EXPECT_EQ(sleeps[1].at, 16u);
    EXPECT_EQ(sleeps[1].kind, ThreadKind::Main);
}

class VirtualTimeNearWrap : public VirtualTime {
protected:
    // Starts ten milliseconds before the wrap: 0xFFFFFFFF - 9 is 0xFFFFFFF6, and ten more give 0.
    // A sleep of 25 therefore ends at 15.
    VirtualTimeNearWrap() : VirtualTime(0xFFFFFFFFu - 9) {}
};

TEST_F(VirtualTimeNearWrap, ClockWrapsAt32Bits)
{
    const uint32_t before = platform::nowMs();
    platform::sleepMs(25);
    EXPECT_EQ(platform::nowMs(), 15u);
    EXPECT_EQ(static_cast<uint32_t>(platform::nowMs() - before), 25u);
}

TEST_F(VirtualTime, WorkerWakeUpsInsideAMainSleepRunInOrder)
{
    Thread worker(ThreadKind::StreamWorker);
    worker.start([&] {
        for (int i = 0; i < 3; ++i) {
            platform::sleepMs(30);
            log("worker");
        }
    });
    platform::sleepMs(100);
    log("main");
    worker.join();
    EXPECT_EQ(trace_, (std::vector<std::string>{"worker@30", "worker@60", "worker@90", "main@100"}));
}

// Both sleeps end at 50, and the tie goes to main, which existed before the worker.
TEST_F(VirtualTime, SameInstantWakesTheOlderThreadFirst)
{
    Thread worker;
    worker.start([&] {
        platform::sleepMs(50);
        log("worker");
    });
    platform::sleepMs(50);
    log("main");
    worker.join();
    EXPECT_EQ(trace_, (std::vector<std::string>{"main@50", "worker@50"}));
}

TEST_F(VirtualTime, EventWakesItsWaiterAndSignalsMerge)
{
    WakeEvent event;
    Thread worker;
    std::vector<bool> results;
    worker.start([&] {
        results.push_back(event.wait());
        log("woken");
        results.push_back(event.wait(40));
        log("second wait over");
    });
    platform::sleepMs(10);
    event.signal();
    event.signal();  // nobody waits yet for this one: it stays set
    platform::sleepMs(5);
    worker.join();
    // The first signal woke the worker, which ran as soon as main slept; the
    // second was kept and answered its next wait at once.
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_EQ(trace_, (std::vector<std::string>{"woken@10", "second wait over@10"}));
}

TEST_F(VirtualTime, EventWaitTimesOutAtItsDeadline)
{
    WakeEvent event;
    // A zero wait returns at once and leaves the clock alone, so the next wait ends at exactly 40.
    EXPECT_FALSE(event.wait(0));
    EXPECT_FALSE(event.wait(40));
    EXPECT_EQ(now(), 40u);
    event.signal();
    event.signal();
    EXPECT_TRUE(event.wait(10));
    EXPECT_FALSE(event.wait(10)) << "two signals before a wait merge into one";
}

// Main asks for the mutex at 5 while the worker sleeps with it until 20. The blocked lock() must
// let virtual time run on, or the worker would not wake to release it.
TEST_F(VirtualTime, LockHeldAcrossASleepMakesTheOtherThreadWait)
{
    Mutex mutex;
    Thread worker;
    worker.start([&] {
        mutex.lock();
        log("worker locked");
        platform::sleepMs(20);
        log("worker unlocks");
        mutex.unlock();
    });
    platform::sleepMs(5);  // let the worker take the lock
    mutex.lock();
    log("main locked");
    mutex.unlock();
    worker.join();
    EXPECT_EQ(trace_, (std::vector<std::string>{"worker locked@0", "worker unlocks@20", "main locked@20"}));
}

// Main does not sleep here, so it is join() that carries the clock to 100. The refused start must
// leave the current run alone, and after the join the same handle takes a new body.
TEST_F(VirtualTime, JoinWaitsForTheWorkerAndAHandleStartsAgain)
{
    Thread worker;
    int runs = 0;
    ASSERT_TRUE(worker.start([&] {
        platform::sleepMs(100);
        ++runs;
    }));
    EXPECT_TRUE(worker.running());
    EXPECT_FALSE(worker.start([] {})) << "a run is still going";
    worker.join();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(now(), 100u);
    ASSERT_TRUE(worker.start([&] { ++runs; }));
    worker.join();
    EXPECT_EQ(runs, 2);
}

TEST_F(VirtualTime, DetachedThreadRunsToItsEnd)
{
    std::atomic<bool> done{false};
    {
        // The handle goes while its thread still sleeps, and the run ends by itself at 30, inside
        // main's sleep of 50. The flag lives outside this block because the thread writes it
        // later.
        Thread worker;
        worker.start([&] {
            platform::sleepMs(30);
            done = true;
        });
    }
    platform::sleepMs(50);
    EXPECT_TRUE(done);
}

TEST_F(VirtualTime, ThreadsKnowTheirKind)
{
    ThreadKind seen = ThreadKind::Main;
    Thread worker(ThreadKind::QuitQuestion);
    worker.start([&] { seen = platform_.threads().currentKind(); });
    worker.join();
    EXPECT_EQ(seen, ThreadKind::QuitQuestion);
    EXPECT_EQ(platform_.threads().currentKind(), ThreadKind::Main);
}

// A source that signals an event every `period` ms, like a playing buffer
// passing its notification offsets.
class Ticker : public platform::headless::TimeSource {
public:
    Ticker(WakeEvent& event, uint64_t period) : event_(event), next_(period), period_(period) {}
    std::optional<uint64_t> nextDue() override { return next_; }
    // Signals once for each due time up to and including instant, and leaves next_ beyond it. With
    // a period of 25 and next_ at 25, an advance to 50 signals twice and leaves 75.
    void advanceTo(uint64_t instant) override
    {
        while (next_ <= instant) {
            event_.signal();
            next_ += period_;
        }
    }

private:
    WakeEvent& event_;
    uint64_t next_;
    uint64_t period_;
};

TEST_F(VirtualTime, TimeSourcesRunWhenEveryThreadIsBlocked)
{
    WakeEvent tick;
    Ticker ticker(tick, 25);
    platform_.scheduler().addTimeSource(&ticker);
    std::atomic<bool> stop{false};
    Thread worker(ThreadKind::StreamWorker);
    worker.start([&] {
        while (!stop) {
            if (tick.wait(1000)) {
                log("tick");
            }
        }
    });
    platform::sleepMs(80);
    stop = true;
    platform_.scheduler().removeTimeSource(&ticker);
    // Gets the worker out of its 1000 ms wait so that it sees stop.
    tick.signal();
    worker.join();
    // The closing signal can log one more tick, so just the first three entries are compared.
    ASSERT_GE(trace_.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(trace_.begin(), trace_.begin() + 3),
              (std::vector<std::string>{"tick@25", "tick@50", "tick@75"}));
}

}  // namespace
