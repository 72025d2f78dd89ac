#pragma once
#include "classlib/sound/SoundOgg.h"
#include "classlib/sound/StreamedSound.h"
#include "platform/core/Thread.h"

#include <atomic>
#include <vector>

namespace kolt::sound {

// Ogg Vorbis music streamed through one looping 3-second buffer: a worker
// polls the play cursor every 100 ms and decodes into the half that
// playback has just left. The buffer's first fill from the piece's start is
// kept, so that a stop puts it back instead of decoding it again on the
// caller's thread; the worker brings the file on past it before its next
// refill.
class StreamingSoundOgg : public StreamedSound<SoundOgg> {
public:
    static constexpr int32_t kNone = 0, kReady = 1, kPlaying = 2, kPaused = 3, kStopped = 4;
    static constexpr uint32_t kPollMs = 100;

    StreamingSoundOgg();
    ~StreamingSoundOgg() override;

    bool read(KDirectAudio& audio, const char16_t* name, int bufferCount) override;
    using SoundOgg::read;
    // False when already playing; continues from where the buffer is.
    bool play(bool loop) override;
    bool togglePause() override;
    // Stops and fills the buffer from the start again (from the kept first
    // fill), so the next play begins there.
    bool stop() override;
    bool isPlaying() override;
    void release() override;

    int32_t getPlayState() const { return playState; }
    uint32_t getHalfBytes() const { return halfBytes; }

private:
    void work();
    void refill(uint32_t offset, uint32_t bytes);
    bool initializeBuffer();
    // The buffer as its first fill left it, without a decode.
    bool restoreFirstFill();
    // Decodes a piece of the way past what the first fill holds, once a
    // stop put it back.
    void catchUpPiece();
    // The worker's look at the play cursor: the half it left refilled, and
    // a piece played once stopped after its last sample.
    void followCursor(platform::audio::SoundBuffer& buffer);
    bool playLocked(bool loop);
    void stopWorker();

    uint32_t halfBytes = 0;
    std::atomic<bool> workerRunning{false};
    std::atomic<bool> quitRequested{false};
    platform::Thread workerThread{platform::ThreadKind::StreamWorker};
    bool stopWorkerNeeded_ = false;
    // Where playback has got to, so that a piece played once can tell when
    // its last sample has been heard.
    bool firstHalfDue_ = true;
    bool filledLooping_ = false;
    uint32_t lastPlayPosition_ = 0;
    int64_t playedBytes_ = 0;
    // The buffer's fill from the piece's start (with filledLooping_'s
    // repeats, for a piece shorter than the buffer), and whether the file
    // still stands where the last play left it rather than past that fill.
    std::vector<uint8_t> firstFill_;
    bool fileBehind_ = false;
    uint32_t caughtUp_ = 0;         // of the catch-up's bytes, those decoded
    std::vector<uint8_t> scratch_;  // what a catch-up decodes into, the worker's
};

}  // namespace kolt::sound
