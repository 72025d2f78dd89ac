#include "classlib/sound/StreamingSoundOgg.h"

#include "classlib/sound/KDirectAudio.h"

#include <algorithm>
#include <mutex>

namespace kolt::sound {

namespace pa = platform::audio;

StreamingSoundOgg::StreamingSoundOgg() = default;

StreamingSoundOgg::~StreamingSoundOgg()
{
    StreamingSoundOgg::release();
}

namespace {

// A piece of a catch-up's decode: small enough that a caller waiting for the
// lock behind it waits a fraction of a millisecond.
constexpr uint32_t kCatchUpPiece = 16 * 1024;

// Three seconds of the stream, from the rate the file names.
bool fitsBuffer(const WaveFormatEx& format)
{
    return 3 * uint64_t{format.blockAlign} * format.samplesPerSec <= SoundWave::MAX_CLAIMED_BUFFER_BYTES;
}

}  // namespace

bool StreamingSoundOgg::read(KDirectAudio& audio, const char16_t* name, int)
{
    {
        std::lock_guard<platform::Mutex> guard(lock_);
        releaseBuffers();
        unreadable = true;
        playState = kStopped;
        if (!openFile(oggFile, name,
                      [](OggFile& file, const char16_t* path) { return file.open(path) && fitsBuffer(file.getFormat()); },
                      u"StreamingSound::read()", u"OggFileの読み込みに失敗しました。")) {
            return false;
        }
        const WaveFormatEx& format = oggFile->getFormat();
        pa::BufferDesc desc;
        desc.flags = pa::kCtrlFrequency | pa::kCtrlPan | pa::kCtrlVolume | pa::kGlobalFocus;
        desc.bytes = 3 * format.avgBytesPerSec;
        desc.hasFormat = true;
        desc.streamed = true;
        // Halves on a sample boundary, so that the second half never starts
        // inside a sample (3 seconds of an odd rate in mono would).
        halfBytes = desc.bytes / 2;
        halfBytes -= halfBytes % format.blockAlign;
        std::unique_ptr<pa::SoundBuffer> buffer = createBuffer(audio, *oggFile, desc, name, u"StreamingSoundOgg::read()",
                                                               u"CreateSoundBuffer()に失敗しました。");
        if (!buffer) {
            oggFile.reset();
            return false;
        }
        buffers.push_back(std::move(buffer));
        bufferBytes = desc.bytes;
        if (!initializeBuffer()) {
            box(u"StreamingSoundOgg::read()", u"initializeBuffer()に失敗しました。");
        }
    }
    if (stopWorkerNeeded_) {
        stopWorker();
        return false;
    }
    std::lock_guard<platform::Mutex> guard(lock_);
    if (!workerRunning) {
        quitRequested = false;
        workerRunning = true;
        workerThread.start([this] { work(); });
    }
    playState = kReady;
    bufferCount = 1;
    unreadable = false;
    return true;
}

bool StreamingSoundOgg::initializeBuffer()
{
    pa::SoundBuffer* buffer = this->buffer(0);
    if (buffer == nullptr || !oggFile) {
        return false;
    }
    oggFile->rewind();
    buffer->setCurrentPosition(0);
    firstHalfDue_ = true;
    lastPlayPosition_ = 0;
    playedBytes_ = 0;
    fileBehind_ = false;
    pa::LockSpan first, second;
    if (buffer->lock(0, 0, first, second, true) != pa::Result::Ok) {
        // The worker cannot be joined while this thread holds the lock it
        // may be waiting for; the caller stops it once the lock is let go.
        stopWorkerNeeded_ = true;
        return false;
    }
    uint32_t got = 0;
    oggFile->read(first.data, first.bytes, &got);
    firstFill_.assign(first.data, first.data + first.bytes);
    buffer->unlock(first, second);
    filledLooping_ = oggFile->getLoop();
    return true;
}

bool StreamingSoundOgg::restoreFirstFill()
{
    pa::SoundBuffer* buffer = this->buffer(0);
    if (buffer == nullptr || !oggFile) {
        return false;
    }
    buffer->setCurrentPosition(0);
    firstHalfDue_ = true;
    lastPlayPosition_ = 0;
    playedBytes_ = 0;
    pa::LockSpan first, second;
    if (buffer->lock(0, 0, first, second, true) != pa::Result::Ok) {
        stopWorkerNeeded_ = true;
        return false;
    }
    std::copy_n(firstFill_.begin(), std::min<size_t>(first.bytes, firstFill_.size()), first.data);
    buffer->unlock(first, second);
    fileBehind_ = true;
    caughtUp_ = 0;
    return true;
}

void StreamingSoundOgg::catchUpPiece()
{
    // The decode the first fill ran, a piece at a time, so that once it is
    // all done the file stands exactly where that fill left it. The lock is
    // let go between pieces: the caller's thread never waits for all of it.
    if (caughtUp_ == 0) {
        oggFile->rewind();
    }
    scratch_.resize(kCatchUpPiece);
    const uint32_t piece = std::min(bufferBytes - caughtUp_, kCatchUpPiece);
    uint32_t got = 0;
    oggFile->read(scratch_.data(), piece, &got);
    caughtUp_ += piece;
    fileBehind_ = caughtUp_ < bufferBytes;
}

void StreamingSoundOgg::refill(uint32_t offset, uint32_t bytes)
{
    pa::SoundBuffer* buffer = this->buffer(0);
    pa::LockSpan first, second;
    if (buffer->lock(offset, bytes, first, second) != pa::Result::Ok) {
        return;
    }
    uint32_t got = 0;
    oggFile->read(first.data, first.bytes, &got);
    buffer->unlock(first, second);
}

void StreamingSoundOgg::work()
{
    while (!quitRequested) {
        bool catchingUp = false;
        workerTurn([this, &catchingUp] {
            pa::SoundBuffer* buffer = this->buffer(0);
            if (playState == kPlaying && buffer && oggFile) {
                if (fileBehind_) {
                    catchUpPiece();
                    catchingUp = fileBehind_;
                }
                if (!catchingUp) {
                    followCursor(*buffer);
                }
            } else if (playState == kStopped) {
                firstHalfDue_ = true;
            }
        });
        if (quitRequested) {
            break;
        }
        // The next piece of a catch-up follows at once: the first refill
        // waits for it.
        if (!catchingUp) {
            platform::sleepMs(kPollMs);
        }
    }
}

void StreamingSoundOgg::followCursor(pa::SoundBuffer& buffer)
{
    uint32_t cursor = 0;
    if (buffer.getCurrentPosition(&cursor, nullptr) != pa::Result::Ok) {
        return;
    }
    playedBytes_ += cursor >= lastPlayPosition_ ? cursor - lastPlayPosition_ : bufferBytes + cursor - lastPlayPosition_;
    lastPlayPosition_ = cursor;
    if (firstHalfDue_ && cursor >= halfBytes) {
        refill(0, halfBytes);
        firstHalfDue_ = false;
    } else if (!firstHalfDue_ && cursor < halfBytes) {
        refill(halfBytes, bufferBytes - halfBytes);
        firstHalfDue_ = true;
    }
    // Played once and heard to its last sample: the piece is over.
    if (!looping && playedBytes_ >= static_cast<int64_t>(oggFile->getSize())) {
        playState = kStopped;
        buffer.stop();
        if (!initializeBuffer()) {
            quitRequested = true;
        }
    }
}

bool StreamingSoundOgg::playLocked(bool loop)
{
    if (unreadable || playState == kPlaying || buffers.empty() || !oggFile) {
        return false;
    }
    setLooping(loop);
    bool fresh = playState == kReady || playState == kStopped;
    oggFile->setLoop(loop);
    // A piece shorter than the buffer was filled up to the buffer's end either
    // with silence or with its own repeats, whichever the last play wanted;
    // refill it when this play wants the other.
    if (fresh && filledLooping_ != loop && oggFile->getSize() < bufferBytes && !initializeBuffer()) {
        return false;
    }
    if (buffers.front()->play(true) != pa::Result::Ok) {
        return false;
    }
    playState = kPlaying;
    return true;
}

bool StreamingSoundOgg::play(bool loop)
{
    bool result;
    {
        std::lock_guard<platform::Mutex> guard(lock_);
        result = playLocked(loop);
    }
    if (stopWorkerNeeded_) {
        stopWorker();
    }
    return result;
}

bool StreamingSoundOgg::togglePause()
{
    std::lock_guard<platform::Mutex> guard(lock_);
    if (unreadable) {
        return false;
    }
    if (playState == kPlaying) {
        if (buffers.front()->stop() != pa::Result::Ok) {
            return false;
        }
        playState = kPaused;
        return true;
    }
    playLocked(looping);
    return true;
}

bool StreamingSoundOgg::stop()
{
    {
        std::lock_guard<platform::Mutex> guard(lock_);
        if (playState == kStopped || buffers.empty()) {
            return false;
        }
        playState = kStopped;
        if (buffers.front()->stop() != pa::Result::Ok) {
            return false;
        }
        restoreFirstFill();
    }
    if (stopWorkerNeeded_) {
        stopWorker();
    }
    return true;
}

bool StreamingSoundOgg::isPlaying()
{
    std::lock_guard<platform::Mutex> guard(lock_);
    return playState == kPlaying;
}

void StreamingSoundOgg::stopWorker()
{
    {
        std::lock_guard<platform::Mutex> guard(lock_);
        playState = kNone;
    }
    quitRequested = true;
    workerThread.join();
    workerRunning = false;
    stopWorkerNeeded_ = false;
}

void StreamingSoundOgg::release()
{
    stopWorker();
    SoundOgg::release();
}

}  // namespace kolt::sound
