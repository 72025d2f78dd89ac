/*
 * Keeps text entries in arrival order behind one mutex. Readers get copies, so a caller can walk a
 * result while others add to or clear the log.
 */
#include "platform/headless/HeadlessLog.h"

namespace platform::headless {

void HeadlessLog::add(const std::string& entry)
{
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back(entry);
}

std::vector<std::string> HeadlessLog::entries() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return {entries_.begin(), entries_.end()};
}

std::vector<std::string> HeadlessLog::matching(const std::string& prefix) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        // An entry shorter than the prefix does not match, and an empty prefix matches every
        // entry.
        if (e.compare(0, prefix.size(), prefix) == 0) {
            out.push_back(e);
        }
    }
    return out;
}

void HeadlessLog::clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
}

}  // namespace platform::headless
