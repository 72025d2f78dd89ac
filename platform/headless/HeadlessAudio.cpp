/*
 * Renders the audio engine against the scheduler's virtual clock and logs each call it reports.
 * Scheduler advances and sync() both end in renderUpTo, which converts an instant to a frame total
 * and mixes the shortfall. nextDue goes the other way, from the engine's next event to the
 * millisecond that reaches it. The render state is under renderMutex_; the records and planned
 * failures are under logMutex_.
 */
#include "platform/headless/HeadlessAudio.h"

#include "platform/headless/VirtualScheduler.h"

#include <algorithm>

namespace platform::headless {

namespace {
constexpr uint64_t kRate = audio::AudioEngine::kOutputRate;
// Rounds down to whole frames: at a rate of 44100, 1 ms gives 44 frames and 2 ms gives 88. It
// converts total time, not steps, so the rounding never accumulates.
uint64_t framesAt(uint64_t ms) { return ms * kRate / 1000; }
}  // namespace

HeadlessAudio::HeadlessAudio(VirtualScheduler& scheduler) : scheduler_(scheduler), engine_(this)
{
    scheduler_.addTimeSource(this);
}

HeadlessAudio::~HeadlessAudio()
{
    scheduler_.removeTimeSource(this);
}

void HeadlessAudio::fail(audio::AudioCall call, audio::Result result, int times)
{
    std::lock_guard<std::mutex> lock(logMutex_);
    for (int i = 0; i < times; ++i) {
        failures_[call].push_back(result);
    }
}

std::vector<AudioRecord> HeadlessAudio::records()
{
    std::lock_guard<std::mutex> lock(logMutex_);
    return records_;
}

size_t HeadlessAudio::count(audio::AudioCall call)
{
    std::lock_guard<std::mutex> lock(logMutex_);
    return static_cast<size_t>(std::count_if(records_.begin(), records_.end(),
                                             [call](const AudioRecord& r) { return r.call == call; }));
}

size_t HeadlessAudio::count(audio::AudioCall call, uint32_t buffer)
{
    std::lock_guard<std::mutex> lock(logMutex_);
    return static_cast<size_t>(std::count_if(records_.begin(), records_.end(), [call, buffer](const AudioRecord& r) {
        return r.call == call && r.buffer == buffer;
    }));
}

void HeadlessAudio::clearRecords()
{
    std::lock_guard<std::mutex> lock(logMutex_);
    records_.clear();
}

void HeadlessAudio::captureOutput(bool on)
{
    // Renders the time already passed under the old setting, so the switch takes effect at the
    // present instant. This comes before the lock because renderUpTo takes the same non-recursive
    // mutex.
    sync();
    std::lock_guard<std::mutex> lock(renderMutex_);
    // Switching on while already on keeps what was gathered, and switching off leaves the samples
    // readable.
    if (on && !capture_) {
        output_.clear();
    }
    capture_ = on;
}

std::vector<int16_t> HeadlessAudio::output()
{
    sync();
    std::lock_guard<std::mutex> lock(renderMutex_);
    return output_;
}

uint64_t HeadlessAudio::renderedFrames()
{
    sync();
    std::lock_guard<std::mutex> lock(renderMutex_);
    return rendered_;
}

std::optional<uint64_t> HeadlessAudio::nextDue()
{
    auto frames = engine_.framesUntilEvent();
    if (!frames) {
        return std::nullopt;
    }
    uint64_t target;
    {
        std::lock_guard<std::mutex> lock(renderMutex_);
        // At least one frame ahead, so an event due in 0 frames still asks for an instant beyond
        // what is rendered.
        target = rendered_ + std::max<uint64_t>(*frames, 1);
    }
    // The first instant whose frame count reaches the target.
    return (target * 1000 + kRate - 1) / kRate;
}

void HeadlessAudio::advanceTo(uint64_t instant)
{
    // An instant at or before the rendered position adds nothing.
    renderUpTo(framesAt(instant));
}

void HeadlessAudio::sync()
{
    renderUpTo(framesAt(scheduler_.elapsedMs()));
}

void HeadlessAudio::renderUpTo(uint64_t frames)
{
    std::lock_guard<std::mutex> lock(renderMutex_);
    while (rendered_ < frames) {
        // At most one second of frames per pass, which bounds scratch_ on a long jump; each frame
        // takes two samples.
        size_t chunk = static_cast<size_t>(std::min<uint64_t>(frames - rendered_, kRate));
        scratch_.resize(chunk * 2);
        engine_.render(scratch_.data(), chunk);
        if (capture_) {
            output_.insert(output_.end(), scratch_.begin(), scratch_.end());
        }
        rendered_ += chunk;
    }
}

audio::Result HeadlessAudio::onCall(audio::AudioCall call, uint32_t buffer, const audio::CallDetail& detail)
{
    std::lock_guard<std::mutex> lock(logMutex_);
    audio::Result result = audio::Result::Ok;
    auto it = failures_.find(call);
    // Each planned result serves one call, oldest first; once the queue is empty the calls answer
    // Ok again.
    if (it != failures_.end() && !it->second.empty()) {
        result = it->second.front();
        it->second.pop_front();
    }
    records_.push_back({scheduler_.elapsedMs(), call, buffer, detail, result});
    return result;
}

}  // namespace platform::headless
