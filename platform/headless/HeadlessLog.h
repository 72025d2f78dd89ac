#pragma once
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
    std::vector<std::string> entries_;
};

}  // namespace platform::headless
