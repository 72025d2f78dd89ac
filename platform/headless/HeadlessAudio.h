#pragma once
#include "platform/audio/AudioEngine.h"
#include "platform/headless/TimeSource.h"

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform::headless {

class VirtualScheduler;

struct AudioRecord {
    uint64_t atMs;
    audio::AudioCall call;
    uint32_t buffer;  // 0 when the call is not about one buffer
    audio::CallDetail detail;
    audio::Result result;
};

// The mixer on virtual time: it renders up to every instant the scheduler
// reaches (and up to the present before each audio call), so buffers end and
// notifications fire at their exact instants. Every call is recorded; any can
// be made to fail; the mixed samples can be kept for tests. The MIDI events
// the sequencer sends are recorded only when a test switches that on
// (engine().setMidiRecording): a long run would grow the record for ever.
class HeadlessAudio : public TimeSource, private audio::AudioHooks {
public:
    explicit HeadlessAudio(VirtualScheduler& scheduler);
    ~HeadlessAudio() override;

    audio::AudioEngine& engine() { return engine_; }

    // The next `times` calls of this kind answer `result`.
    void fail(audio::AudioCall call, audio::Result result = audio::Result::Failed, int times = 1);
    std::vector<AudioRecord> records();
    size_t count(audio::AudioCall call);
    // The calls of this kind about one buffer.
    size_t count(audio::AudioCall call, uint32_t buffer);
    void clearRecords();

    // Keeps every mixed frame from now on (interleaved stereo), starting afresh.
    void captureOutput(bool on);
    std::vector<int16_t> output();
    // Output frames rendered since the platform began.
    uint64_t renderedFrames();

    std::optional<uint64_t> nextDue() override;
    void advanceTo(uint64_t instant) override;

private:
    void sync() override;
    audio::Result onCall(audio::AudioCall call, uint32_t buffer, const audio::CallDetail& detail) override;
    void renderUpTo(uint64_t frames);

    VirtualScheduler& scheduler_;
    audio::AudioEngine engine_;
    std::mutex renderMutex_;
    uint64_t rendered_ = 0;
    bool capture_ = false;
    std::vector<int16_t> output_;
    std::vector<int16_t> scratch_;
    std::mutex logMutex_;
    std::vector<AudioRecord> records_;
    std::map<audio::AudioCall, std::deque<audio::Result>> failures_;
};

}  // namespace platform::headless
