/*
 * Answers boxes from queues keyed by thread kind and caption, and logs each one. One mutex guards
 * both the queues and the log, as boxes can come from several threads. A test calls script before
 * the box is shown, then reads a copy of the log through records.
 */
#include "platform/headless/RecordingBoxes.h"

namespace platform::headless {

int RecordingBoxes::show(const BoxRequest& request)
{
    ThreadKind thread = threads_.currentKind();
    int answer = request.kind == BoxKind::Question ? kBoxNo : kBoxOk;
    uint32_t afterMs = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        bool scripted = false;
        auto it = answers_.find({thread, request.caption});
        // A drained queue stays in the map, so finding the key is not enough.
        if (it != answers_.end() && !it->second.empty()) {
            answer = it->second.front().code;
            afterMs = it->second.front().afterMs;
            it->second.pop_front();
            scripted = true;
        }
        // Logged before the wait, so the log already lists a box whose thread is still sleeping.
        records_.push_back({thread, request, answer, scripted});
    }
    // The wait is the layer's, outside the lock, so other threads run on.
    if (afterMs > 0 && clock_ != nullptr) {
        clock_->sleepMs(afterMs);
    }
    return answer;
}

void RecordingBoxes::script(ThreadKind thread, const std::u16string& caption, int answer, uint32_t afterMs)
{
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[{thread, caption}].push_back({answer, afterMs});
}

std::vector<BoxRecord> RecordingBoxes::records() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return records_;
}

void RecordingBoxes::clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    records_.clear();
    answers_.clear();
}

}  // namespace platform::headless
