#pragma once
#include "classlib/sound/SoundWave.h"
#include "classlib/sound/StreamedSound.h"
#include "platform/core/Thread.h"

#include <atomic>

namespace kolt::sound {

// WAV music streamed through one looping buffer of 16 segments: a worker
// refills each segment once playback has passed it, woken by the buffer's
// position notifications.
class StreamingSoundWave : public StreamedSound<SoundWave> {
public:
    static constexpr int kSegments = 16;

    StreamingSoundWave();
    ~StreamingSoundWave() override;

    bool read(KDirectAudio& audio, const char16_t* name, int bufferCount) override;
    using SoundWave::read;
    // Always from the beginning (a pause therefore restarts the piece).
    bool play(bool loop) override;
    bool togglePause() override;
    bool stop() override;
    bool isPlaying() override;
    bool reset() override;
    void release() override;

    uint32_t getSegmentBytes() const { return static_cast<uint32_t>(segmentBytes); }

private:
    void work();
    bool handleWaveStreamNotification(bool loop);
    bool resetLocked();
    bool playLocked(bool loop);

    uint32_t lastPlayPosition = 0;
    int64_t playedBytes = 0;
    int32_t segmentBytes = 0;
    int32_t writeOffset = 0;
    bool dataEnded = false;
    platform::WakeEvent notifyEvent;
    std::atomic<bool> quitRequested_{false};
    platform::Thread workerThread{platform::ThreadKind::StreamWorker};
};

}  // namespace kolt::sound
