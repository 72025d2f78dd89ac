#include "platform/headless/RecordingBoxes.h"

namespace platform::headless {

int RecordingBoxes::show(const BoxRequest& request)
{
    ThreadKind thread = threads_.currentKind();
    std::lock_guard<std::mutex> lock(mutex_);
    int answer = request.kind == BoxKind::Question ? kBoxNo : kBoxOk;
    bool scripted = false;
    auto it = answers_.find({thread, request.caption});
    if (it != answers_.end() && !it->second.empty()) {
        answer = it->second.front();
        it->second.pop_front();
        scripted = true;
    }
    records_.push_back({thread, request, answer, scripted});
    return answer;
}

void RecordingBoxes::script(ThreadKind thread, const std::u16string& caption, int answer)
{
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[{thread, caption}].push_back(answer);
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
