#pragma once
#include "platform/core/BoxService.h"
#include "platform/core/Clock.h"
#include "platform/core/ThreadService.h"

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform::headless {

struct BoxRecord {
    ThreadKind thread;
    BoxRequest request;
    int answer;
    bool scripted;  // false: no answer was scripted, the default was given
};

// Boxes for tests: each is recorded and answered from the answers scripted
// for its thread kind and caption, in order; without one it gets OK (no for a
// question) and is marked, so a test fails unless it expects it.
class RecordingBoxes : public BoxService {
public:
    // With a clock, an answer can be scripted to come some time after the
    // box opened (its thread waits that long).
    explicit RecordingBoxes(ThreadService& threads, Clock* clock = nullptr) : threads_(threads), clock_(clock) {}

    int show(const BoxRequest& request) override;

    void script(ThreadKind thread, const std::u16string& caption, int answer, uint32_t afterMs = 0);
    std::vector<BoxRecord> records() const;
    void clear();

private:
    struct Answer {
        int code;
        uint32_t afterMs;
    };

    ThreadService& threads_;
    Clock* clock_;
    mutable std::mutex mutex_;
    std::map<std::pair<ThreadKind, std::u16string>, std::deque<Answer>> answers_;
    std::vector<BoxRecord> records_;
};

}  // namespace platform::headless
