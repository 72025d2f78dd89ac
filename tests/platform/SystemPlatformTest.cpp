/*
 * Runs threads, events, locks, the secure random source and the main-wait hook on SystemPlatform,
 * installed for the length of a test by the fixture. Waits here take real time, so the timing
 * check is a lower bound and the worker tests must hold however the threads interleave.
 */
#include "platform/core/Thread.h"
#include "platform/system/SystemPlatform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>

namespace {

class SystemPlatformTest : public ::testing::Test {
protected:
    platform::system::SystemPlatform system_;
    // Declared after system_, so it is built from a finished platform and taken down before it.
    platform::PlatformInstall install_{system_};
};

TEST_F(SystemPlatformTest, EventWakesAWaitingThread)
{
    platform::WakeEvent event;
    std::atomic<bool> woken{false};
    platform::Thread worker;
    worker.start([&] { woken = event.wait(5000); });
    // This may run before the worker reaches its wait; the signal must then stay set until the
    // wait collects it.
    event.signal();
    worker.join();
    EXPECT_TRUE(woken);
}

TEST_F(SystemPlatformTest, EventWaitTimesOut)
{
    platform::WakeEvent event;
    const uint32_t before = platform::nowMs();
    EXPECT_FALSE(event.wait(30));
    // Unsigned subtraction stays right across a wrap of the 32-bit clock, and 29 allows a reading
    // one millisecond short.
    EXPECT_GE(static_cast<uint32_t>(platform::nowMs() - before), 29u);
}

TEST_F(SystemPlatformTest, LockKeepsACounterExact)
{
    platform::Mutex mutex;
    int counter = 0;
    platform::Thread a;
    platform::Thread b;
    auto body = [&] {
        for (int i = 0; i < 10000; ++i) {
            std::lock_guard<platform::Mutex> lock(mutex);
            ++counter;
        }
    };
    a.start(body);
    b.start(body);
    a.join();
    b.join();
    EXPECT_EQ(counter, 20000);
}

TEST_F(SystemPlatformTest, SecureRandomDrawsVary)
{
    std::set<uint32_t> seen;
    for (int i = 0; i < 16; ++i) {
        uint32_t value = 0;
        ASSERT_TRUE(system_.secureRandom().draw(value));
        seen.insert(value);
    }
    EXPECT_GT(seen.size(), 8u);
}

TEST_F(SystemPlatformTest, MainWaitHookRunsDuringMainThreadWaits)
{
    std::atomic<int> calls{0};
    static_cast<platform::system::SystemThreads&>(system_.threads()).setMainWaitHook([&] { ++calls; });
    platform::sleepMs(20);
    platform::WakeEvent event;
    event.wait(20);
    // The hook holds a reference to calls, so it is taken out before that local goes.
    static_cast<platform::system::SystemThreads&>(system_.threads()).setMainWaitHook(nullptr);
    EXPECT_GE(calls.load(), 2);
}

}  // namespace
