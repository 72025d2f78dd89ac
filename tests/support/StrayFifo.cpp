#include "tests/support/StrayFifo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <condition_variable>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace morva::test {

namespace {

// Far longer than a read that does not wait takes, even under sanitizers.
constexpr auto kPatience = std::chrono::seconds(5);

}  // namespace

StrayFifo::StrayFifo(std::filesystem::path path) : path_(std::move(path))
{
    std::filesystem::create_directories(path_.parent_path().empty() ? "." : path_.parent_path());
    EXPECT_EQ(::mkfifo(path_.c_str(), 0644), 0) << path_;
}

StrayFifo::~StrayFifo()
{
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

StrayFifo::Read StrayFifo::run(const std::function<void()>& read) const
{
    // The read runs on the test's own thread (the platform layer takes its
    // calls from the threads it knows); a watchdog beside it lets it go.
    Read result;
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> hold(lock);
        while (!finished.wait_for(hold, kPatience, [&] { return done; })) {
            // Opening the writing end lets a waiting open go on; closing it
            // at once ends the reads that follow.
            result.waited = true;
            const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                ::close(writer);
            }
        }
    });
    try {
        read();
    } catch (...) {
        result.raised = std::current_exception();
    }
    {
        const std::lock_guard<std::mutex> hold(lock);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    return result;
}

}  // namespace morva::test
