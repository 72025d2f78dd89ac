/*
 * Plays a WAV file through one looping buffer cut into equal segments. Reaching a segment's last
 * byte signals an event, and the worker thread wakes to overwrite the segment just heard with the
 * file's next samples, or with silence once a piece played once has run out. Callers and the
 * worker share the file, the buffer and the write and play counters, so both take lock_ first. A
 * play resets those counters, fills the whole buffer and only then starts it; a release must end
 * the worker before anything it uses is freed.
 */
#include "classlib/sound/StreamingSoundWave.h"

#include "classlib/sound/KDirectAudio.h"

#include <cstring>
#include <mutex>

namespace kolt::sound {

namespace pa = platform::audio;

namespace {
constexpr const char16_t* kHandle = u"handleWaveStreamNotification()";

// The byte rate the samples really have. A header's average byte rate is
// only its word: inflated, it would size a buffer of many megabytes around
// a few bytes of sound.
uint32_t bytesPerSecond(const WaveFormatEx& format)
{
    // Multiplied in 64 bits, as two header fields can exceed 32 bits together; the result is
    // capped rather than wrapped to a small, plausible rate.
    const uint64_t real = uint64_t{format.samplesPerSec} * format.blockAlign;
    return real > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(real);
}
}  // namespace

// The worker starts before any file is read and sleeps on the event until a notification or a
// release signals it.
StreamingSoundWave::StreamingSoundWave()
{
    workerThread.start([this] { work(); });
}

// The worker uses this object's members, so it has to be joined before they are destroyed.
StreamingSoundWave::~StreamingSoundWave()
{
    StreamingSoundWave::release();
}

void StreamingSoundWave::work()
{
    for (;;) {
        // A wait without time-out only fails when the platform is going away.
        if (!notifyEvent.wait() || quitRequested_) {
            return;
        }
        workerTurn([this] { handleWaveStreamNotification(looping); });
    }
}

// Runs on the worker with lock_ held, so its boxes are kept back until the turn ends.
bool StreamingSoundWave::handleWaveStreamNotification(bool loop)
{
    pa::SoundBuffer* buffer = this->buffer(0);
    if (buffer == nullptr || !soundFile) {
        return false;
    }
    bool restored = false;
    if (!restoreBuffer(buffer, restored)) {
        box(kHandle, u"restoreBuffer()に失敗しました。");
        return false;
    }
    if (restored) {
        if (!fillupBuffer(buffer, false)) {
            box(kHandle, u"fillupBuffer()に失敗しました。");
        }
        return true;
    }
    pa::LockSpan first, second;
    // The offset is a multiple of the segment size and the buffer holds a whole number of
    // segments, so the range never wraps and the second span goes unused.
    if (buffer->lock(static_cast<uint32_t>(writeOffset), static_cast<uint32_t>(segmentBytes), first, second) !=
        pa::Result::Ok) {
        box(kHandle, u"Lock()に失敗しました。");
        return false;
    }
    // The quiet byte depends on the sample width: 8-bit PCM rests at 128, 16-bit at 0.
    uint8_t silence = soundFile->silence();
    if (dataEnded) {
        // The buffer keeps looping after the data ends, so old samples would be heard again unless
        // silence replaced them.
        std::memset(first.data, silence, first.bytes);
    } else {
        uint32_t got = 0;
        if (!soundFile->read(first.data, first.bytes, &got)) {
            buffer->unlock(first, second);
            box(kHandle, u"readWaveToBuffer()に失敗しました。");
            return false;
        }
        if (got < first.bytes) {
            if (loop) {
                if (!soundFile->rewind()) {
                    buffer->unlock(first, second);
                    box(kHandle, u"rewind()に失敗しました。");
                    return false;
                }
                uint32_t more = 0;
                // The rest of the segment comes from the file's start: with 132300 bytes wanted
                // and 100000 read, 32300 more. Whatever this read leaves short is silenced below.
                if (soundFile->readLooping(first.data + got, first.bytes - got, &more)) {
                    got += more;
                }
                std::memset(first.data + got, silence, first.bytes - got);
            } else {
                std::memset(first.data + got, silence, first.bytes - got);
                dataEnded = true;
            }
        }
    }
    buffer->unlock(first, second);
    uint32_t cursor = 0;
    if (buffer->getCurrentPosition(&cursor, nullptr) != pa::Result::Ok) {
        box(kHandle, u"GetCurrentPosition()に失敗しました。");
        return false;
    }
    // A cursor behind the last one has wrapped: in a 1000-byte buffer, going from 900 to 100
    // counts 1000 + 100 - 900 = 200 bytes. This holds only while less than a full lap passes
    // between two looks.
    playedBytes += cursor >= lastPlayPosition ? cursor - lastPlayPosition : bufferBytes + cursor - lastPlayPosition;
    lastPlayPosition = cursor;
    // Running out of data is not the end, since the last samples are still waiting in the buffer;
    // it stops once as many bytes as the file holds have been played.
    if (dataEnded && playedBytes >= static_cast<int64_t>(soundFile->getDataSize())) {
        buffer->stop();
    }
    writeOffset = static_cast<int32_t>((static_cast<uint32_t>(writeOffset) + first.bytes) % bufferBytes);
    return true;
}

bool StreamingSoundWave::read(KDirectAudio& audio, const char16_t* name, int)
{
    if (quitRequested_) {
        // Read again after a release: the worker that release ended comes back.
        quitRequested_ = false;
        // The flag is cleared first, or the new worker would leave at its first wake.
        workerThread.start([this] { work(); });
    }
    std::lock_guard<platform::Mutex> guard(lock_);
    releaseBuffers();
    // Set until the read succeeds, so that every early return leaves a sound that play() refuses.
    unreadable = true;
    if (!openFile(soundFile, name,
                  [](WaveFile& file, const char16_t* path) { return file.open(path) && file.getSize() != 0; },
                  u"StreamingSoundWave::read()", u"WaveFileの読み込みに失敗しました。")) {
        return false;
    }
    const WaveFormatEx& format = soundFile->getFormat();
    // The product keeps the block alignment as a factor, as it always has:
    // 12 seconds of 16-bit stereo, 3 seconds of 8-bit mono. Both factors are
    // the header's word, so the whole buffer is checked before it is made.
    const uint64_t claimed = uint64_t{bytesPerSecond(format)} * format.blockAlign * 3u / 16u;
    if (claimed * kSegments > MAX_CLAIMED_BUFFER_BYTES) {
        box(u"StreamingSoundWave::read()", unreadableText(u"WaveFileの読み込みに失敗しました。", name));
        soundFile.reset();
        return false;
    }
    auto segment = static_cast<uint32_t>(claimed);
    // A segment must not split a sample: 22050 Hz 16-bit mono gives 44100 * 2 * 3 / 16 = 16537,
    // cut to 16536.
    segment -= segment % format.blockAlign;
    pa::BufferDesc desc;
    desc.flags = pa::kCtrlPositionNotify | pa::kGetCurrentPosition2 | pa::kCtrlFrequency | pa::kCtrlPan |
                 pa::kCtrlVolume | pa::kGlobalFocus;
    desc.bytes = kSegments * segment;
    desc.hasFormat = true;
    desc.streamed = true;
    std::unique_ptr<pa::SoundBuffer> buffer = createBuffer(audio, *soundFile, desc, name, u"StreamingSoundWave::read()",
                                                           u"CreateSoundBuffer()に失敗しました。");
    if (!buffer) {
        soundFile.reset();
        return false;
    }
    if (buffer->queryNotify() != pa::Result::Ok) {
        box(u"StreamingSoundWave::read()", u"QueryInterface()に失敗しました。");
        soundFile.reset();
        return false;
    }
    std::vector<pa::NotifyPosition> positions;
    for (int k = 0; k < kSegments; ++k) {
        // Every position signals the same event, so the worker is not told which segment ended;
        // writeOffset keeps track of that.
        positions.push_back({(k + 1) * segment - 1, &notifyEvent});
    }
    if (buffer->setNotificationPositions(positions) != pa::Result::Ok) {
        box(u"StreamingSoundWave::read()", u"SetNotificationPositions()に失敗しました。");
        soundFile.reset();
        return false;
    }
    buffers.push_back(std::move(buffer));
    bufferCount = 1;
    bufferBytes = desc.bytes;
    segmentBytes = static_cast<int32_t>(segment);
    unreadable = false;
    fillupBuffer(buffers.front().get(), false);
    buffers.front()->setCurrentPosition(0);
    return true;
}

// The caller holds lock_. With writeOffset at 0, the first notification, at the end of the first
// segment, refills that same segment.
bool StreamingSoundWave::resetLocked()
{
    lastPlayPosition = 0;
    playedBytes = 0;
    writeOffset = 0;
    dataEnded = false;
    pa::SoundBuffer* buffer = this->buffer(0);
    if (buffer == nullptr || !soundFile) {
        return false;
    }
    bool restored = false;
    if (!restoreBuffer(buffer, restored)) {
        box(u"StreamingSoundWave::reset()", u"restoreBuffer()に失敗しました。");
        return false;
    }
    if (restored && !fillupBuffer(buffer, false)) {
        box(u"StreamingSoundWave::reset()", u"fillupBuffer()に失敗しました。");
        return false;
    }
    soundFile->rewind();
    if (buffer->setCurrentPosition(0) != pa::Result::Ok) {
        box(u"StreamingSoundWave::reset()", u"SetCurrentPosition()に失敗しました。");
        return false;
    }
    return true;
}

bool StreamingSoundWave::reset()
{
    std::lock_guard<platform::Mutex> guard(lock_);
    return resetLocked();
}

bool StreamingSoundWave::playLocked(bool loop)
{
    if (unreadable) {
        return false;
    }
    if (!resetLocked()) {
        box(u"StreamingSoundWave::play()", u"reset()に失敗しました。");
        return false;
    }
    if (!fillupBuffer(buffer(0), loop)) {
        box(u"StreamingSoundWave::play()", u"fillupBuffer()に失敗しました。");
        return false;
    }
    // The buffer loops even for a piece played once, because it is a ring being refilled. The base
    // is named since this class's own play() would take lock_ again.
    if (!SoundWave::play(true)) {
        box(u"StreamingSoundWave::play()", u"Sound::play()に失敗しました。");
        return false;
    }
    // The worker reads this at its next turn, which cannot begin before lock_ is let go.
    setLooping(loop);
    return true;
}

bool StreamingSoundWave::play(bool loop)
{
    std::lock_guard<platform::Mutex> guard(lock_);
    return playLocked(loop);
}

bool StreamingSoundWave::togglePause()
{
    std::lock_guard<platform::Mutex> guard(lock_);
    if (unreadable) {
        return false;
    }
    // Playback starts only when nothing was playing to pause.
    return pauseIfPlaying() || playLocked(looping);
}

bool StreamingSoundWave::stop()
{
    std::lock_guard<platform::Mutex> guard(lock_);
    return SoundWave::stop();
}

bool StreamingSoundWave::isPlaying()
{
    std::lock_guard<platform::Mutex> guard(lock_);
    return anyPlaying(false);
}

void StreamingSoundWave::release()
{
    // The worker ends (and is joined) before the buffer and the file go.
    quitRequested_ = true;
    // Signalled after the flag is set, so the woken worker sees it and leaves.
    notifyEvent.signal();
    // Joined without holding lock_: the worker may be waiting for it to begin a turn, and the two
    // would then wait for each other forever.
    workerThread.join();
    SoundWave::release();
}

}  // namespace kolt::sound
