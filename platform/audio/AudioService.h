#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class WakeEvent;
}

namespace platform::audio {

// PCM description of a buffer's samples (the 16 bytes of a PCM format record).
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

constexpr uint16_t kFormatPcm = 1;

// Whether the mixer plays samples of this format: PCM of 8, 16, 24 or 32
// bits, one channel or more (beyond two the first two play), 100 Hz to
// 200 kHz, the block alignment a whole sample of every channel.
bool playable(const WaveFormat& format);
// The format in a refusal's words, e.g. "PCM 12bit 2ch 44100Hz".
std::string describe(const WaveFormat& format);

// Results the callers branch on; the last four name the play failures the game
// reports by name.
// InvalidFile: a file that is there but holds no data of the kind asked for.
enum class Result { Ok, Failed, NotFound, InvalidFile, BufferLost, InvalidCall, InvalidParam, PrioLevelNeeded };

// Buffer capability flags, with the values the game passes.
constexpr uint32_t kPrimaryBuffer = 0x1;
constexpr uint32_t kCtrlFrequency = 0x20;
constexpr uint32_t kCtrlPan = 0x40;
constexpr uint32_t kCtrlVolume = 0x80;
constexpr uint32_t kCtrlPositionNotify = 0x100;
constexpr uint32_t kGlobalFocus = 0x8000;
constexpr uint32_t kGetCurrentPosition2 = 0x10000;

// Status bits.
constexpr uint32_t kStatusPlaying = 0x1;
constexpr uint32_t kStatusBufferLost = 0x2;
constexpr uint32_t kStatusLooping = 0x4;

constexpr int32_t kVolumeSilent = -10000;
constexpr int32_t kCooperativePriority = 2;

struct BufferDesc {
    uint32_t flags = 0;
    uint32_t bytes = 0;
    bool hasFormat = false;
    WaveFormat format;
    // The file the samples come from (UTF-8, as the game names it) and
    // whether it is music streamed through the buffer: only a view of what
    // plays reads them (AudioEngine::playing), the mixer never does.
    std::string source;
    bool streamed = false;
};

// One part of a locked region: memory of the buffer itself.
struct LockSpan {
    uint8_t* data = nullptr;
    uint32_t bytes = 0;
};

// A byte offset that signals the event once playback has consumed that byte.
struct NotifyPosition {
    uint32_t offset = 0;
    WakeEvent* event = nullptr;
};

// A buffer of samples that the mixer plays. Stop keeps the position; a
// buffer that reaches its end without looping stops there and returns to 0;
// play on a playing buffer only changes the looping flag.
class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;

    virtual uint32_t id() const = 0;
    virtual Result getStatus(uint32_t& status) = 0;
    virtual Result restore() = 0;
    // A region of `bytes` from `offset`, split at the end of the buffer; with
    // `entire` the whole buffer from offset 0.
    virtual Result lock(uint32_t offset, uint32_t bytes, LockSpan& first, LockSpan& second, bool entire = false) = 0;
    virtual Result unlock(const LockSpan& first, const LockSpan& second) = 0;
    virtual Result play(bool looping) = 0;
    virtual Result stop() = 0;
    // The play cursor is the next byte the mixer takes; the write cursor is the
    // first byte after the part the mixer has already fetched.
    virtual Result getCurrentPosition(uint32_t* play, uint32_t* write) = 0;
    virtual Result setCurrentPosition(uint32_t offset) = 0;
    // Hundredths of a decibel, 0 .. -10000 (silence).
    virtual Result setVolume(int32_t attenuation) = 0;
    // -10000 (left only) .. 10000 (right only).
    virtual Result setPan(int32_t pan) = 0;
    // The primary buffer's output format.
    virtual Result setFormat(const WaveFormat& format) = 0;
    // Whether the buffer takes notifications (it was made with kCtrlPositionNotify).
    virtual Result queryNotify() = 0;
    virtual Result setNotificationPositions(const std::vector<NotifyPosition>& positions) = 0;
};

// The sound device: buffers and their duplicates, which share the samples
// and have their own cursor, status, volume and pan.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual Result setCooperativeLevel(int32_t level) = 0;
    virtual Result createBuffer(const BufferDesc& desc, std::unique_ptr<SoundBuffer>& out) = 0;
    virtual Result duplicate(SoundBuffer& original, std::unique_ptr<SoundBuffer>& out) = 0;
};

// A Standard MIDI File loaded for the performance.
class MusicSegment {
public:
    virtual ~MusicSegment() = default;
    virtual uint32_t lengthTicks() const = 0;
};

// One start of a segment: where the piece is now, in its music time (the
// file's ticks); after it was stopped or replaced, where it was then.
class SegmentState {
public:
    virtual ~SegmentState() = default;
    virtual uint32_t seekTick() = 0;
};

// The MIDI performance: one piece plays at a time (a new start replaces it),
// through one synthesiser whose master volume applies to all music.
class MusicPerformance {
public:
    virtual ~MusicPerformance() = default;
    // NotFound for a file that is missing (or a folder), Failed for one that
    // cannot be read (a FIFO or a device in its place, a read error),
    // InvalidFile for one that is no Standard MIDI File or far too large for
    // a song (16 MiB).
    virtual Result loadSegment(const std::string& nativePath, std::unique_ptr<MusicSegment>& out) = 0;
    virtual Result setStandardMidiFile(MusicSegment& segment) = 0;
    virtual Result download(MusicSegment& segment) = 0;
    virtual void unload(MusicSegment& segment) = 0;
    virtual Result playSegment(MusicSegment& segment, bool loopForever, uint32_t startTick,
                               std::shared_ptr<SegmentState>& state) = 0;
    // Ends all music and silences every note.
    virtual void stop() = 0;
    virtual void setMasterVolume(int32_t attenuation) = 0;
};

enum class MusicSetup { Loader, Performance, InitAudio };

// The audio side of the platform: the sound device and the MIDI performance,
// mixed into one output.
class AudioService {
public:
    virtual ~AudioService() = default;
    virtual Result createDevice(std::unique_ptr<SoundDevice>& out) = 0;
    virtual Result setUpMusic(MusicSetup step) = 0;
    virtual MusicPerformance& music() = 0;
};

// Gain of an attenuation in hundredths of a decibel: 10^(A / 2000); -10000
// and below are exactly silent.
double gainOf(int32_t attenuation);

}  // namespace platform::audio
