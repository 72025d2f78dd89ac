/*
 * Mixes sound buffers and one MIDI song into interleaved 16-bit stereo, behind interfaces for a
 * sound device, its buffers and a music performance. A Buffer is a handle on a Voice, which the
 * engine also keeps in its list; render() mixes the playing voices, then the sequencer, into float
 * sums and clamps them. One mutex guards voices, sequencer and synth, so calls and rendering can
 * come from different threads. The optional hooks see the calls first and can refuse them by their
 * result. Their sync() runs before the mutex is taken, their onCall() while it is held.
 */
#include "platform/audio/AudioEngine.h"

#include "platform/core/Files.h"
#include "platform/core/Thread.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace platform::audio {

// Turns an attenuation in hundredths of a decibel into a linear factor: -2000 gives 10 to the
// power -1, which is 0.1, and -600 gives about 0.5. Values from kVolumeSilent down give exactly 0,
// which lets mixVoice skip the sampling, and positive values never amplify.
double gainOf(int32_t attenuation)
{
    if (attenuation <= kVolumeSilent) {
        return 0.0;
    }
    if (attenuation >= 0) {
        return 1.0;
    }
    return std::pow(10.0, attenuation / 2000.0);
}

// Accepts only formats the mixer can step through. The block must be exactly channels times sample
// width, 4 bytes for 16-bit stereo, because sample() finds the second channel one width after the
// first and other code divides by the block.
bool playable(const WaveFormat& f)
{
    const bool width = f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 24 || f.bitsPerSample == 32;
    return f.formatTag == kFormatPcm && width && f.channels >= 1 && f.samplesPerSec >= 100 &&
           f.samplesPerSec <= 200000 && f.blockAlign == uint32_t{f.channels} * f.bitsPerSample / 8;
}

// The block size is mentioned only when it disagrees with the channels and width: 16-bit stereo at
// 22050 Hz reads "PCM 16bit 2ch 22050Hz", and with a block of 2 it gains " block 2".
std::string describe(const WaveFormat& f)
{
    std::string text = f.formatTag == kFormatPcm ? "PCM" : "format " + std::to_string(f.formatTag);
    text += " " + std::to_string(f.bitsPerSample) + "bit " + std::to_string(f.channels) + "ch " +
            std::to_string(f.samplesPerSec) + "Hz";
    if (f.blockAlign != uint32_t{f.channels} * f.bitsPerSample / 8) {
        text += " block " + std::to_string(f.blockAlign);
    }
    return text;
}

const char* callName(AudioCall call)
{
    // There is no default label, so a compiler that checks switches over enums can report a call
    // added without a name. A value outside the enum falls through to "?".
    switch (call) {
    case AudioCall::CreateDevice: return "createDevice";
    case AudioCall::CooperativeLevel: return "setCooperativeLevel";
    case AudioCall::CreateBuffer: return "createBuffer";
    case AudioCall::PrimaryFormat: return "setFormat";
    case AudioCall::Duplicate: return "duplicate";
    case AudioCall::GetStatus: return "getStatus";
    case AudioCall::Restore: return "restore";
    case AudioCall::Lock: return "lock";
    case AudioCall::Unlock: return "unlock";
    case AudioCall::Play: return "play";
    case AudioCall::Stop: return "stop";
    case AudioCall::GetPosition: return "getCurrentPosition";
    case AudioCall::SetPosition: return "setCurrentPosition";
    case AudioCall::SetVolume: return "setVolume";
    case AudioCall::SetPan: return "setPan";
    case AudioCall::QueryNotify: return "queryNotify";
    case AudioCall::SetNotifications: return "setNotificationPositions";
    case AudioCall::MusicLoader: return "musicLoader";
    case AudioCall::MusicPerformance: return "musicPerformance";
    case AudioCall::MusicInitAudio: return "musicInitAudio";
    case AudioCall::LoadSegment: return "loadSegment";
    case AudioCall::StandardMidiFile: return "setStandardMidiFile";
    case AudioCall::Download: return "download";
    case AudioCall::Unload: return "unload";
    case AudioCall::PlaySegment: return "playSegment";
    case AudioCall::StopMusic: return "stopMusic";
    case AudioCall::MasterVolume: return "setMasterVolume";
    }
    return "?";
}

namespace {
// One whole frame in the 32.32 fixed-point positions: the upper 32 bits count frames, the lower 32
// hold the fraction between two of them.
constexpr uint64_t kOne = uint64_t{1} << 32;

// A game's song is a few kilobytes; a file past this size is no song, and
// reading it whole (the parse takes several times its size again) would only
// take the memory.
constexpr uint64_t kLargestMidiFile = uint64_t{16} << 20;

// Closes a descriptor when it goes out of scope.
struct DescriptorCloser {
    int fd;
    ~DescriptorCloser() { ::close(fd); }
};

// The bytes of a song's file, at most as many as it had when it was opened
// (a file that grows meanwhile cannot make the read go on). NotFound when
// nothing is there; Failed for what is there and cannot be read, a folder, or
// a FIFO or a device found without waiting on it; InvalidFile for a file too
// large.
Result readSongFile(const std::string& nativePath, std::vector<uint8_t>& bytes)
{
    const files::OpenedFile file = files::openRegularFile(nativePath);
    if (file.status == files::OpenStatus::missing) {
        return Result::NotFound;
    }
    if (file.status != files::OpenStatus::opened) {
        return Result::Failed;
    }
    // Made only once the file is known to be open, so the descriptor is closed on each return
    // below and close is not called for a failed open.
    const DescriptorCloser closer{file.fd};
    if (file.size > kLargestMidiFile) {
        return Result::InvalidFile;
    }
    bytes.resize(static_cast<size_t>(file.size));
    size_t done = 0;
    // read may deliver fewer bytes than asked for, so the loop goes on from what has arrived. A
    // call interrupted by a signal is repeated, and a result of 0 means the file ended before its
    // recorded size.
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return Result::Failed;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);  // a file cut short meanwhile gives what was there
    return Result::Ok;
}

// How far ahead of the play cursor the write cursor says the mixer has
// fetched: one 20 ms output chunk.
constexpr uint32_t kWriteLeadMs = 20;
}  // namespace

// The playing state of one buffer, shared by its Buffer and the engine's list. Once it is in that
// list its changing fields are touched under the engine's mutex, because render() reads and
// advances them.
struct AudioEngine::Voice {
    uint32_t id = 0;
    bool primary = false;
    uint32_t flags = 0;
    std::string source;
    bool streamed = false;
    WaveFormat format;
    // Shared by a buffer and its duplicates, so bytes written through one are heard in the others
    // too. A primary buffer has an empty vector here, not a null pointer.
    std::shared_ptr<std::vector<uint8_t>> data;
    uint64_t frames = 0;
    uint64_t pos = 0;   // 32.32 frames
    // Source frames to advance for each output frame. If the output ran at 44100 Hz, a 22050 Hz
    // buffer would have half of kOne here and be read at half-frame steps.
    uint64_t step = kOne;
    bool playing = false;
    bool looping = false;
    bool lost = false;
    // How many more restore() calls report the buffer as still lost before one succeeds; set by
    // markLost.
    int restoreRetries = 0;
    // Derived from volume and pan. Whoever changes either has to call updateGains(), or the mix
    // goes on with the old values.
    float gainLeft = 1.0f, gainRight = 1.0f;
    int32_t volume = 0, pan = 0;
    std::vector<NotifyPosition> notifications;

    // Pan only lowers the side it moves away from; the other keeps the plain volume. With volume
    // -600 and pan 2000 the right side gets about 0.5 and the left 0.5 times 0.1, about 0.05, the
    // same as adding the two attenuations.
    void updateGains()
    {
        double g = gainOf(volume);
        double l = g, r = g;
        if (pan > 0) {
            l *= gainOf(-pan);
        } else if (pan < 0) {
            r *= gainOf(pan);
        }
        gainLeft = static_cast<float>(l);
        gainRight = static_cast<float>(r);
    }

    // Reads one frame on the 16-bit scale. Mono is given to both sides, and channels after the
    // second are ignored. The index is not checked here, so the caller has to keep it below
    // frames.
    void sample(uint64_t index, float& l, float& r) const
    {
        const uint8_t* p = data->data() + index * format.blockAlign;
        const size_t width = format.bitsPerSample / 8;
        l = channelSample(p, width);
        r = format.channels > 1 ? channelSample(p + width, width) : l;
    }

    // One channel's sample on the 16-bit scale; wider samples keep their
    // fraction below it.
    static float channelSample(const uint8_t* p, size_t width)
    {
        switch (width) {
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        case 1: return static_cast<float>((p[0] - 128) * 256);
        case 2: return static_cast<float>(static_cast<int16_t>(p[0] | (p[1] << 8)));
        case 3: {
            // The three bytes go into the upper part of a 32-bit word so that their top bit
            // becomes its sign. The bytes 00 00 40 give 0x40000000, and dividing by 65536 leaves
            // 16384.
            const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                                   static_cast<uint32_t>(p[2]) << 24);
            return static_cast<float>(v) / 65536.0f;
        }
        default: {
            const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                                   static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
            return static_cast<float>(v) / 65536.0f;
        }
        }
    }
};

// ---- buffers -------------------------------------------------------------

class AudioEngine::Buffer : public SoundBuffer {
public:
    Buffer(AudioEngine& engine, std::shared_ptr<Voice> voice) : engine_(engine), voice_(std::move(voice)) {}
    // Takes the voice out of the mix under the mutex, so the engine has to outlive its buffers.
    // Duplicates have voices of their own and keep the shared sample data alive.
    ~Buffer() override { engine_.dropVoice(voice_.get()); }

    uint32_t id() const override { return voice_->id; }

    Result getStatus(uint32_t& status) override
    {
        auto lock = enter(AudioCall::GetStatus);
        if (result_ != Result::Ok) {
            return result_;
        }
        // Looping is reported only together with playing, so a stopped buffer shows neither even
        // though its looping field is still set.
        status = (voice_->playing ? kStatusPlaying : 0) | (voice_->playing && voice_->looping ? kStatusLooping : 0) |
                 (voice_->lost ? kStatusBufferLost : 0);
        return Result::Ok;
    }

    Result restore() override
    {
        auto lock = enter(AudioCall::Restore);
        if (result_ != Result::Ok) {
            return result_;
        }
        // With two retries left, the first two calls fail and the third clears the loss. The
        // sample data is untouched throughout, and restoring a buffer that is not lost simply
        // succeeds.
        if (voice_->lost && voice_->restoreRetries > 0) {
            --voice_->restoreRetries;
            return Result::BufferLost;
        }
        voice_->lost = false;
        return Result::Ok;
    }

    Result lock(uint32_t offset, uint32_t bytes, LockSpan& first, LockSpan& second, bool entire) override
    {
        auto lock = enter(AudioCall::Lock, entire ? -1 : static_cast<int64_t>(offset));
        // Cleared before the first return, so a refused lock leaves the caller with empty spans
        // and no old pointers.
        first = second = LockSpan{};
        if (result_ != Result::Ok) {
            return result_;
        }
        if (voice_->lost) {
            return Result::BufferLost;
        }
        uint32_t size = static_cast<uint32_t>(voice_->data->size());
        if (entire) {
            offset = 0;
            bytes = size;
        }
        if (offset >= size || bytes == 0 || bytes > size) {
            return Result::InvalidParam;
        }
        uint8_t* base = voice_->data->data();
        first.data = base + offset;
        first.bytes = std::min(bytes, size - offset);
        // A range that runs past the end continues at the start of the data. In a buffer of 1000
        // bytes, 300 bytes from offset 800 give 200 bytes at 800 and 100 bytes at 0; without a
        // wrap the second span stays empty.
        if (first.bytes < bytes) {
            second.data = base;
            second.bytes = bytes - first.bytes;
        }
        return Result::Ok;
    }

    // The spans from lock() point straight into the sample data, so there is nothing to copy back
    // and only the hook's answer counts.
    Result unlock(const LockSpan&, const LockSpan&) override
    {
        auto lock = enter(AudioCall::Unlock);
        return result_;
    }

    Result play(bool looping) override
    {
        auto lock = enter(AudioCall::Play, looping ? 1 : 0);
        if (result_ != Result::Ok) {
            return result_;
        }
        if (voice_->primary) {
            return Result::InvalidCall;
        }
        if (voice_->lost) {
            return Result::BufferLost;
        }
        // The position is left alone: play() goes on from where stop() or setCurrentPosition()
        // left it, and on a buffer already playing it changes only the looping.
        voice_->looping = looping;
        voice_->playing = true;
        return Result::Ok;
    }

    Result stop() override
    {
        auto lock = enter(AudioCall::Stop);
        if (result_ != Result::Ok) {
            return result_;
        }
        // Keeps the position, unlike reaching the end of the data, where mixVoice sets it back to
        // 0.
        voice_->playing = false;
        return Result::Ok;
    }

    Result getCurrentPosition(uint32_t* play, uint32_t* write) override
    {
        auto lock = enter(AudioCall::GetPosition);
        if (result_ != Result::Ok) {
            return result_;
        }
        uint32_t block = voice_->format.blockAlign;
        uint64_t frame = voice_->pos >> 32;
        uint32_t cursor = static_cast<uint32_t>(frame * block);
        if (play) {
            *play = cursor;
        }
        if (write) {
            uint64_t size = voice_->data->size();
            // The lead is cut down to whole blocks: for 16-bit mono at 11025 Hz, 22050 bytes a
            // second give 441 bytes in 20 ms, which becomes 440. A stopped buffer has no lead, so
            // both cursors agree. The sum wraps at the buffer's size, and the empty primary buffer
            // gets 0 instead of a division by zero.
            uint64_t lead = voice_->playing ? uint64_t{voice_->format.avgBytesPerSec} * kWriteLeadMs / 1000 / block * block : 0;
            *write = size ? static_cast<uint32_t>((cursor + lead) % size) : 0;
        }
        return Result::Ok;
    }

    Result setCurrentPosition(uint32_t offset) override
    {
        auto lock = enter(AudioCall::SetPosition, offset);
        if (result_ != Result::Ok) {
            return result_;
        }
        // An offset inside a frame is rounded down to its start: offset 7 with 4-byte blocks is
        // frame 1. The lower limit of 1 is there because setFormat can give a primary buffer a
        // block of 0. A primary buffer has no frames, so the check below refuses every offset for
        // it.
        uint64_t frame = offset / std::max<uint16_t>(voice_->format.blockAlign, 1);
        if (frame >= voice_->frames) {
            return Result::InvalidParam;
        }
        voice_->pos = frame << 32;
        return Result::Ok;
    }

    Result setVolume(int32_t attenuation) override
    {
        auto lock = enter(AudioCall::SetVolume, attenuation);
        if (result_ != Result::Ok) {
            return result_;
        }
        // A value out of range is refused, not clamped, and the volume set before stays in force.
        if (attenuation > 0 || attenuation < kVolumeSilent) {
            return Result::InvalidParam;
        }
        voice_->volume = attenuation;
        voice_->updateGains();
        return Result::Ok;
    }

    Result setPan(int32_t pan) override
    {
        auto lock = enter(AudioCall::SetPan, pan);
        if (result_ != Result::Ok) {
            return result_;
        }
        // Pan uses the same hundredths of a decibel as the volume; positive values move the sound
        // to the right.
        if (pan > 10000 || pan < -10000) {
            return Result::InvalidParam;
        }
        voice_->pan = pan;
        voice_->updateGains();
        return Result::Ok;
    }

    Result setFormat(const WaveFormat& format) override
    {
        auto lock = enter(AudioCall::PrimaryFormat);
        if (result_ != Result::Ok) {
            return result_;
        }
        if (!voice_->primary || format.formatTag != kFormatPcm || format.channels == 0) {
            return Result::InvalidCall;
        }
        // The format is only recorded. The primary buffer is not mixed, and render() keeps
        // producing 16-bit stereo whatever is set here.
        voice_->format = format;
        return Result::Ok;
    }

    Result queryNotify() override
    {
        auto lock = enter(AudioCall::QueryNotify);
        if (result_ != Result::Ok) {
            return result_;
        }
        return (voice_->flags & kCtrlPositionNotify) ? Result::Ok : Result::Failed;
    }

    Result setNotificationPositions(const std::vector<NotifyPosition>& positions) override
    {
        auto lock = enter(AudioCall::SetNotifications, static_cast<int64_t>(positions.size()));
        if (result_ != Result::Ok) {
            return result_;
        }
        // The list cannot change under a playing buffer. The entries are all checked before the
        // first is stored, so one bad offset or missing event leaves the earlier list as it was.
        if (voice_->playing) {
            return Result::InvalidCall;
        }
        for (const auto& p : positions) {
            if (p.offset >= voice_->data->size() || p.event == nullptr) {
                return Result::InvalidParam;
            }
        }
        voice_->notifications = positions;
        // Sorted by offset so that mixVoice, which walks the list in order, signals an earlier
        // position before a later one within a run.
        std::sort(voice_->notifications.begin(), voice_->notifications.end(),
                  [](const NotifyPosition& a, const NotifyPosition& b) { return a.offset < b.offset; });
        return Result::Ok;
    }

private:
    // The common start of the buffer calls: sync, lock, then ask the hook, whose answer goes into
    // result_. The caller must hold on to the returned lock until it is done with the voice. sync
    // has to come first, because a hook that renders from it would take the same mutex again.
    std::unique_lock<std::mutex> enter(AudioCall call, int64_t value = 0)
    {
        engine_.sync();
        std::unique_lock<std::mutex> lock(engine_.mutex_);
        CallDetail detail;
        detail.value = value;
        // Position and status describe the buffer as it is before the call changes anything.
        detail.position = static_cast<uint32_t>((voice_->pos >> 32) * voice_->format.blockAlign);
        detail.status = (voice_->playing ? kStatusPlaying : 0) | (voice_->playing && voice_->looping ? kStatusLooping : 0) |
                        (voice_->lost ? kStatusBufferLost : 0);
        result_ = engine_.check(call, voice_->id, detail);
        return lock;
    }

    AudioEngine& engine_;
    std::shared_ptr<Voice> voice_;
    Result result_ = Result::Ok;

    friend class AudioEngine;
};

class AudioEngine::Device : public SoundDevice {
public:
    explicit Device(AudioEngine& engine) : engine_(engine) {}

    Result setCooperativeLevel(int32_t) override
    {
        engine_.sync();
        std::lock_guard<std::mutex> lock(engine_.mutex_);
        return engine_.check(AudioCall::CooperativeLevel, 0);
    }

    // Checks the request under the mutex, then builds the voice without it, so a large allocation
    // does not hold up render(). The voice enters the list only when it is complete. newVoice()
    // takes the mutex itself and so must be called outside the locked blocks.
    Result createBuffer(const BufferDesc& desc, std::unique_ptr<SoundBuffer>& out) override
    {
        out.reset();
        engine_.sync();
        std::shared_ptr<Voice> voice;
        {
            std::lock_guard<std::mutex> lock(engine_.mutex_);
            CallDetail detail;
            detail.value = desc.bytes;
            detail.status = desc.flags;
            Result r = engine_.check(AudioCall::CreateBuffer, 0, detail);
            if (r != Result::Ok) {
                return r;
            }
            if (desc.flags & kPrimaryBuffer) {
                // The primary buffer holds no samples of its own, so a size or a format in its
                // description is refused; its format is changed through setFormat.
                if (desc.bytes != 0 || desc.hasFormat) {
                    return Result::InvalidParam;
                }
            } else {
                // Down to a single sample: whatever the file reader hands over
                // plays.
                const WaveFormat& f = desc.format;
                // At least one whole frame is required, so a buffer that can play never has zero
                // frames and the wrap in mixVoice never divides by zero.
                if (!desc.hasFormat || !playable(f) || desc.bytes > 0x0FFFFFFFu || desc.bytes < f.blockAlign) {
                    return Result::InvalidParam;
                }
            }
        }
        voice = engine_.newVoice();
        voice->flags = desc.flags;
        voice->source = desc.source;
        voice->streamed = desc.streamed;
        if (desc.flags & kPrimaryBuffer) {
            voice->primary = true;
            // 16-bit stereo at 22050 Hz: two channels of 2 bytes make a block of 4, and 22050
            // blocks a second make 88200 bytes.
            voice->format = {kFormatPcm, 2, 22050, 88200, 4, 16};
            voice->data = std::make_shared<std::vector<uint8_t>>();
        } else {
            voice->format = desc.format;
            voice->data = std::make_shared<std::vector<uint8_t>>(desc.bytes, uint8_t{0});
            // Bytes after the last whole frame are not played: 1001 bytes in blocks of 4 make 250
            // frames.
            voice->frames = desc.bytes / desc.format.blockAlign;
            voice->step = (uint64_t{desc.format.samplesPerSec} << 32) / kOutputRate;
        }
        {
            std::lock_guard<std::mutex> lock(engine_.mutex_);
            engine_.voices_.push_back(voice);
        }
        out = std::make_unique<Buffer>(engine_, voice);
        return Result::Ok;
    }

    // The copy shares the sample data and takes over format, volume and pan. It starts stopped at
    // position 0, without the original's notifications or its lost state. The original has to be a
    // Buffer of this engine, as the cast does not check it.
    Result duplicate(SoundBuffer& original, std::unique_ptr<SoundBuffer>& out) override
    {
        out.reset();
        engine_.sync();
        auto& source = static_cast<Buffer&>(original);
        // Made before the lock because newVoice() takes the same mutex. A refused call has
        // therefore already used up an id.
        std::shared_ptr<Voice> voice = engine_.newVoice();
        {
            std::lock_guard<std::mutex> lock(engine_.mutex_);
            Result r = engine_.check(AudioCall::Duplicate, source.id());
            if (r != Result::Ok) {
                return r;
            }
            if (source.voice_->primary) {
                return Result::InvalidCall;
            }
            const Voice& s = *source.voice_;
            voice->flags = s.flags;
            voice->source = s.source;
            voice->streamed = s.streamed;
            voice->format = s.format;
            voice->data = s.data;
            voice->frames = s.frames;
            voice->step = s.step;
            voice->volume = s.volume;
            voice->pan = s.pan;
            voice->updateGains();
            engine_.voices_.push_back(voice);
        }
        out = std::make_unique<Buffer>(engine_, voice);
        return Result::Ok;
    }

private:
    AudioEngine& engine_;
};

// ---- music ---------------------------------------------------------------

class AudioEngine::Segment : public MusicSegment {
public:
    // `live` counts the segments not yet deleted; it may outlive the engine.
    Segment(std::shared_ptr<const MidiSong> song, std::string path, std::shared_ptr<std::atomic<int>> live)
        : song(std::move(song)), path(std::move(path)), live_(std::move(live))
    {
        ++*live_;
    }
    ~Segment() override { --*live_; }
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;
    uint32_t lengthTicks() const override { return song->endTick(); }
    std::shared_ptr<const MidiSong> song;
    std::string path;
    bool standardFile = false;
    bool downloaded = false;

private:
    std::shared_ptr<std::atomic<int>> live_;
};

class AudioEngine::State : public SegmentState {
public:
    State(AudioEngine& engine, uint64_t serial) : engine_(engine), serial_(serial) {}
    // Answers for the song this state was made for, even after another has replaced it:
    // playSegment keeps the serial and tick of the song it cuts off. A state older than that finds
    // neither serial and gets 0.
    uint32_t seekTick() override
    {
        engine_.sync();
        std::lock_guard<std::mutex> lock(engine_.mutex_);
        if (engine_.sequencer_.serial() == serial_) {
            return engine_.sequencer_.tick();
        }
        return engine_.stoppedSerial_ == serial_ ? engine_.stoppedTick_ : 0;
    }

private:
    AudioEngine& engine_;
    uint64_t serial_;
};

class AudioEngine::Performance : public MusicPerformance {
public:
    explicit Performance(AudioEngine& engine) : engine_(engine) {}

    // The mutex covers only the hook's check. Reading and parsing the file happen without it, so a
    // slow disk does not stall render().
    Result loadSegment(const std::string& nativePath, std::unique_ptr<MusicSegment>& out) override
    {
        out.reset();
        {
            std::lock_guard<std::mutex> lock(engine_.mutex_);
            CallDetail detail;
            detail.path = nativePath;
            Result r = engine_.check(AudioCall::LoadSegment, 0, detail);
            if (r != Result::Ok) {
                return r;
            }
        }
        std::vector<uint8_t> bytes;
        const Result read = readSongFile(nativePath, bytes);
        if (read != Result::Ok) {
            return read;
        }
        auto song = MidiSong::parse(bytes, kOutputRate);
        if (!song) {
            return Result::InvalidFile;
        }
        out = std::make_unique<Segment>(std::make_shared<const MidiSong>(std::move(*song)), nativePath,
                                        engine_.liveSegments_);
        return Result::Ok;
    }

    Result setStandardMidiFile(MusicSegment& segment) override
    {
        std::lock_guard<std::mutex> lock(engine_.mutex_);
        Result r = engine_.check(AudioCall::StandardMidiFile, 0);
        if (r == Result::Ok) {
            static_cast<Segment&>(segment).standardFile = true;
        }
        return r;
    }

    Result download(MusicSegment& segment) override
    {
        std::lock_guard<std::mutex> lock(engine_.mutex_);
        Result r = engine_.check(AudioCall::Download, 0);
        if (r == Result::Ok) {
            // Nothing is transferred; the mark is what playSegment asks for before it starts the
            // song.
            static_cast<Segment&>(segment).downloaded = true;
        }
        return r;
    }

    void unload(MusicSegment& segment) override
    {
        std::lock_guard<std::mutex> lock(engine_.mutex_);
        // The hook is told, but its answer has no effect because the call cannot fail. A song
        // already running is not stopped here.
        engine_.check(AudioCall::Unload, 0);
        static_cast<Segment&>(segment).downloaded = false;
    }

    Result playSegment(MusicSegment& segment, bool loopForever, uint32_t startTick,
                       std::shared_ptr<SegmentState>& state) override
    {
        engine_.sync();
        std::lock_guard<std::mutex> lock(engine_.mutex_);
        CallDetail detail;
        detail.value = startTick;
        detail.status = loopForever ? 1 : 0;
        Result r = engine_.check(AudioCall::PlaySegment, 0, detail);
        if (r != Result::Ok) {
            return r;
        }
        auto& s = static_cast<Segment&>(segment);
        if (!s.downloaded) {
            return Result::InvalidCall;
        }
        // Read before start() puts the new song in, since the sequencer then answers for that one
        // and the old song's last tick would be gone.
        engine_.stoppedSerial_ = engine_.sequencer_.serial();
        engine_.stoppedTick_ = engine_.sequencer_.tick();
        uint64_t serial = engine_.sequencer_.start(s.song, startTick, loopForever);
        engine_.songSource_ = s.path;
        state = std::make_shared<State>(engine_, serial);
        return Result::Ok;
    }

    void stop() override
    {
        engine_.sync();
        std::lock_guard<std::mutex> lock(engine_.mutex_);
        engine_.check(AudioCall::StopMusic, 0);
        engine_.sequencer_.stop();
    }

    void setMasterVolume(int32_t attenuation) override
    {
        std::lock_guard<std::mutex> lock(engine_.mutex_);
        CallDetail detail;
        detail.value = attenuation;
        engine_.check(AudioCall::MasterVolume, 0, detail);
        // Kept even without a synth, so that setSynth can apply it to one installed later. It
        // scales the music only: with a base gain of 0.5, an attenuation of -2000 gives 0.05,
        // while the sound buffers keep their own volumes.
        engine_.masterAttenuation_ = attenuation;
        if (engine_.synth_) {
            engine_.synth_->setGain(static_cast<float>(engine_.baseGain_ * gainOf(attenuation)));
        }
    }

private:
    AudioEngine& engine_;
};

// ---- engine --------------------------------------------------------------

AudioEngine::AudioEngine(AudioHooks* hooks) : hooks_(hooks), performance_(std::make_unique<Performance>(*this)) {}

AudioEngine::~AudioEngine() = default;

void AudioEngine::setSynth(std::unique_ptr<Synth> synth, float baseGain)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // This deletes the previous synth while the sequencer still has its pointer. The mutex keeps
    // render() out until the new pointer, which may be null, is handed over below.
    synth_ = std::move(synth);
    baseGain_ = baseGain;
    if (synth_) {
        synth_->setGain(static_cast<float>(baseGain_ * gainOf(masterAttenuation_)));
    }
    sequencer_.setSynth(synth_.get());
}

void AudioEngine::setMidiRecording(bool on)
{
    std::lock_guard<std::mutex> lock(mutex_);
    sequencer_.setRecording(on);
}

std::vector<Sequencer::Sent> AudioEngine::sentMidi()
{
    sync();
    std::lock_guard<std::mutex> lock(mutex_);
    return sequencer_.sent();
}

bool AudioEngine::musicPlaying()
{
    sync();
    std::lock_guard<std::mutex> lock(mutex_);
    return sequencer_.playing();
}

// Lists what is heard now: first the voices in the order they were added, then the song if one is
// running. The song has id 0 and reports the master attenuation as its volume.
std::vector<AudioEngine::Playing> AudioEngine::playing()
{
    sync();
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Playing> now;
    for (const auto& voice : voices_) {
        if (voice->playing && !voice->primary) {
            now.push_back({voice->streamed ? Playing::Kind::Stream : Playing::Kind::Effect, voice->source, voice->id,
                           voice->looping, voice->volume});
        }
    }
    if (sequencer_.playing()) {
        now.push_back({Playing::Kind::Song, songSource_, 0, sequencer_.looping(), masterAttenuation_});
    }
    return now;
}

// Called with the mutex held, so a hook's onCall must not call back into engine functions that
// take it. Without hooks the calls all go through.
Result AudioEngine::check(AudioCall call, uint32_t buffer, const CallDetail& detail)
{
    return hooks_ ? hooks_->onCall(call, buffer, detail) : Result::Ok;
}

// Has to be called without the mutex, which is why the public functions do it before they lock.
void AudioEngine::sync()
{
    if (hooks_) {
        hooks_->sync();
    }
}

Result AudioEngine::createDevice(std::unique_ptr<SoundDevice>& out)
{
    out.reset();
    std::lock_guard<std::mutex> lock(mutex_);
    Result r = check(AudioCall::CreateDevice, 0);
    if (r == Result::Ok) {
        out = std::make_unique<Device>(*this);
    }
    return r;
}

// The steps do no work of their own, as the performance exists from the engine's construction;
// they let the hooks make one of them fail. A value outside the enum gives Failed.
Result AudioEngine::setUpMusic(MusicSetup step)
{
    std::lock_guard<std::mutex> lock(mutex_);
    switch (step) {
    case MusicSetup::Loader: return check(AudioCall::MusicLoader, 0);
    case MusicSetup::Performance: return check(AudioCall::MusicPerformance, 0);
    case MusicSetup::InitAudio: return check(AudioCall::MusicInitAudio, 0);
    }
    return Result::Failed;
}

MusicPerformance& AudioEngine::music()
{
    return *performance_;
}

// Only hands out an id; the caller fills the voice and adds it to the list. It takes the mutex
// itself, so calling it with the mutex held would block for good.
std::shared_ptr<AudioEngine::Voice> AudioEngine::newVoice()
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto voice = std::make_shared<Voice>();
    voice->id = nextId_++;
    return voice;
}

// Finds the voice by address. The Buffer being destroyed still holds its own reference, so erasing
// the entry does not free the voice under the mutex.
void AudioEngine::dropVoice(const Voice* voice)
{
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [voice](const std::shared_ptr<Voice>& v) { return v.get() == voice; }),
                  voices_.end());
}

// The primary buffer is in the list as well and is counted.
size_t AudioEngine::liveBuffers()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return voices_.size();
}

int AudioEngine::liveSegments() const
{
    // Needs no mutex, because the counter is atomic and segments change it outside the lock when
    // they are deleted.
    return liveSegments_->load();
}

// Sets the flag without stopping the voice, so a playing one is still mixed. Until restore()
// succeeds, lock() and play() return BufferLost. An id that is not in the list is ignored.
void AudioEngine::markLost(uint32_t bufferId, int retries)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_) {
        if (v->id == bufferId) {
            v->lost = true;
            v->restoreRetries = retries;
        }
    }
}

// Writes frames pairs of left and right, so out needs room for twice that many samples. The mutex
// is held for the whole mix.
void AudioEngine::render(int16_t* out, size_t frames)
{
    std::lock_guard<std::mutex> lock(mutex_);
    left_.assign(frames, 0.0f);
    right_.assign(frames, 0.0f);
    for (auto& voice : voices_) {
        if (voice->playing && !voice->primary) {
            mixVoice(*voice, left_.data(), right_.data(), frames);
        }
    }
    sequencer_.render(left_.data(), right_.data(), frames);
    for (size_t i = 0; i < frames; ++i) {
        // Clamped after summing, so two voices at 30000 give 32767 and do not wrap to a negative
        // value in the 16-bit cast.
        long l = std::lrint(std::clamp(left_[i], -32768.0f, 32767.0f));
        long r = std::lrint(std::clamp(right_[i], -32768.0f, 32767.0f));
        out[2 * i] = static_cast<int16_t>(l);
        out[2 * i + 1] = static_cast<int16_t>(r);
    }
}

// Adds one voice to the sums in runs that stop at the end of its data. After each run it signals
// the notifications passed, then wraps or stops the voice, so a short looping buffer takes several
// runs in one call.
void AudioEngine::mixVoice(Voice& v, float* left, float* right, size_t frames)
{
    if (v.frames == 0) {
        v.playing = false;
        return;
    }
    const uint64_t end = v.frames << 32;
    size_t done = 0;
    while (done < frames && v.playing) {
        // Frames of output until the position reaches the end of the buffer.
        uint64_t toEnd = (end - v.pos + v.step - 1) / v.step;
        // toEnd is rounded up, so the last step may land beyond the end but the last read does
        // not. With 10 frames and a step of 1.5 it is 7: the reads fall at 0, 1.5 and so on up to
        // 9, and the position ends at 10.5.
        size_t run = static_cast<size_t>(std::min<uint64_t>(frames - done, toEnd));
        uint64_t from = v.pos >> 32;
        const float gl = v.gainLeft, gr = v.gainRight;
        if (gl != 0.0f || gr != 0.0f) {
            for (size_t i = 0; i < run; ++i) {
                uint64_t index = v.pos >> 32;
                uint32_t frac = static_cast<uint32_t>(v.pos);
                float l, r;
                v.sample(index, l, r);
                if (frac != 0) {
                    // Between two frames the sample is interpolated: halfway from 100 to 200 gives
                    // 150. After the last frame a looping voice blends into frame 0, and any other
                    // blends with the last frame itself, which keeps the read inside the data.
                    uint64_t nextIndex = index + 1 < v.frames ? index + 1 : (v.looping ? 0 : index);
                    float l2, r2;
                    v.sample(nextIndex, l2, r2);
                    float t = static_cast<float>(frac / 4294967296.0);
                    l += (l2 - l) * t;
                    r += (r2 - r) * t;
                }
                left[done + i] += l * gl;
                right[done + i] += r * gr;
                v.pos += v.step;
            }
        } else {
            // A silent voice still moves on, so its cursor, its notifications and its end keep the
            // same timing as if it were heard.
            v.pos += v.step * run;
        }
        done += run;
        uint64_t to = v.pos >> 32;
        // The range runs from the first byte of the run's starting frame up to, but not including,
        // that of the frame reached. With 4-byte blocks, offset 6 lies in frame 1 and is signalled
        // once the position reaches frame 2. This has to happen before the wrap below, which would
        // put the end before the start.
        uint64_t fromByte = from * v.format.blockAlign, toByte = to * v.format.blockAlign;
        for (const auto& n : v.notifications) {
            if (n.offset >= fromByte && n.offset < toByte) {
                n.event->signal();
            }
        }
        if (v.pos >= end) {
            if (v.looping) {
                // A buffer shorter than one step of the output wraps more
                // than once a frame.
                v.pos %= end;
            } else {
                v.playing = false;
                // Rewound at the end, so the next play() starts from the beginning.
                v.pos = 0;
            }
        }
    }
}

// Gives the smallest number of output frames after which a voice ends or passes a notification, or
// nothing when neither is due. It uses the same arithmetic as mixVoice, and the two have to change
// together. The song is not considered.
std::optional<uint64_t> AudioEngine::framesUntilEvent()
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<uint64_t> best;
    auto consider = [&best](uint64_t k) {
        if (!best || k < *best) {
            best = k;
        }
    };
    for (auto& v : voices_) {
        if (!v->playing || v->primary || v->frames == 0) {
            continue;
        }
        const uint64_t end = v->frames << 32;
        uint64_t index = v->pos >> 32;
        // Only a voice that does not loop has an end to wait for. The division rounds up, as in
        // mixVoice.
        if (!v->looping) {
            consider((end - v->pos + v->step - 1) / v->step);
        }
        for (const auto& n : v->notifications) {
            uint64_t target = n.offset / v->format.blockAlign + 1;  // frame after the one holding the byte
            uint64_t distance;
            // Still ahead: from frame 3 with 4-byte blocks, offset 20 has target 6, which is 3
            // frames away, or 6 output frames at a step of one half.
            if (target > index) {
                distance = (target << 32) - v->pos;
            } else if (v->looping) {
                // Already passed in this round, so the way leads through the end and on to the
                // target: in a loop of 10 frames, from frame 8 to target 1 is 2 plus 1 frames.
                // Without looping it is not reached again, and the entry is skipped.
                distance = end - v->pos + (target << 32);
            } else {
                continue;
            }
            consider((distance + v->step - 1) / v->step);
        }
    }
    return best;
}

}  // namespace platform::audio
