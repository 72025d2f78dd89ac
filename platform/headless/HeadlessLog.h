#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace platform::headless {

// One ordered log of what the game asked of the device and the window.
class HeadlessLog {
public:
    void add(const std::string& entry);
    std::vector<std::string> entries() const;
    // The entries that begin with `prefix`, in order.
    std::vector<std::string> matching(const std::string& prefix) const;
    void clear();

private:
    mutable std::mutex mutex_;
    // A deque: a long headless run logs tens of thousands of entries, and a
    // vector's growth moved them all into a fresh block at once (a megabyte
    // of new pages in one frame of a played stage).
    std::deque<std::string> entries_;
};

}  // namespace platform::headless
