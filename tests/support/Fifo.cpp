/*
 * Makes a FIFO and runs work beside it under a watchdog thread, so that a reader blocked on the
 * FIFO is let go and reported. Two atomic flags join the threads: done tells the watchdog to stop,
 * released records that it had to step in.
 */
#include "tests/support/Fifo.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace morva::test {

namespace {
constexpr auto kPatience = std::chrono::seconds(5);
constexpr auto kPoll = std::chrono::milliseconds(10);
}  // namespace

void makeFifo(const std::filesystem::path& path)
{
    if (::mkfifo(path.c_str(), 0644) != 0) {
        throw std::runtime_error("cannot make the FIFO " + path.string());
    }
}

bool finishesBesideFifo(const std::filesystem::path& fifo, const std::function<void()>& work)
{
    std::atomic<bool> done{false};
    std::atomic<bool> released{false};
    // Made absolute before the work starts, so that a change of working folder cannot mislead the
    // watchdog.
    const std::filesystem::path path = std::filesystem::absolute(fifo);
    std::thread watchdog([&] {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!done && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(kPoll);
        }
        // A writer that comes and goes ends a reader's wait: its open returns
        // and its reads find the end of the data.
        while (!done) {
            released = true;
            // Without a reader, a non-blocking open for writing fails at once instead of hanging
            // the watchdog too; the loop then tries again.
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
            }
            std::this_thread::sleep_for(kPoll);
        }
    });
    work();
    done = true;
    watchdog.join();
    return !released;
}

}  // namespace morva::test
