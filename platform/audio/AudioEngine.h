#pragma once
#include "platform/audio/AudioService.h"
#include "platform/audio/Sequencer.h"
#include "platform/audio/Synth.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::audio {

// Every call a back end may log or make fail, one per operation the game's
// sound code checks.
enum class AudioCall {
    CreateDevice, CooperativeLevel, CreateBuffer, PrimaryFormat, Duplicate, GetStatus, Restore,
    Lock, Unlock, Play, Stop, GetPosition, SetPosition, SetVolume, SetPan, QueryNotify,
    SetNotifications, MusicLoader, MusicPerformance, MusicInitAudio, LoadSegment,
    StandardMidiFile, Download, Unload, PlaySegment, StopMusic, MasterVolume,
};
const char* callName(AudioCall call);

// What a call was about, for a log: its argument (a volume, pan, offset,
// looping flag, size or start tick), the buffer's play cursor and status
// bits before it, and for a MIDI load the file.
struct CallDetail {
    int64_t value = 0;
    uint32_t position = 0;
    uint32_t status = 0;
    std::string path;
};

// What a back end hooks into the engine: bringing the output up to the
// present before a call (virtual time), and logging or failing each call.
class AudioHooks {
public:
    virtual ~AudioHooks() = default;
    virtual void sync() {}
    // Ok lets the call go on; anything else is its result.
    virtual Result onCall(AudioCall call, uint32_t buffer, const CallDetail& detail) = 0;
};

// The one mixer of the program: buffers with the sound device's behaviour
// and the MIDI performance, rendered together into 44100 Hz 16-bit stereo by
// whichever output pulls `render` (a sound card's callback, a silent clock,
// or virtual time in tests).
class AudioEngine : public AudioService {
public:
    static constexpr uint32_t kOutputRate = 44100;

    explicit AudioEngine(AudioHooks* hooks = nullptr);
    ~AudioEngine() override;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The synthesiser MIDI plays through (none: MIDI is sequenced but silent),
    // and its gain at master volume 0 dB.
    void setSynth(std::unique_ptr<Synth> synth, float baseGain);
    // Keeps every MIDI event sent while on (off at first), for tests.
    void setMidiRecording(bool on);
    std::vector<Sequencer::Sent> sentMidi();
    bool musicPlaying();

    // One sound that plays at this instant.
    struct Playing {
        enum class Kind { Effect, Stream, Song };
        Kind kind = Kind::Effect;
        // The buffer's file as the game named it; for the song, the path its
        // file was read from.
        std::string source;
        uint32_t buffer = 0;  // 0 for the song
        bool looping = false;
        // The buffer's attenuation; for the song, the master volume's.
        int32_t volume = 0;
    };
    // What plays now, buffers in the order they were made and the song last:
    // a view for tests, which changes nothing (the output is only brought up
    // to the present, as any call would).
    std::vector<Playing> playing();

    Result createDevice(std::unique_ptr<SoundDevice>& out) override;
    Result setUpMusic(MusicSetup step) override;
    MusicPerformance& music() override;

    // Mixes `frames` interleaved stereo frames, moving every playing buffer
    // and firing the notifications its playback passes.
    void render(int16_t* out, size_t frames);
    // Output frames from now until a playing buffer next passes a
    // notification or ends; nullopt when none will.
    std::optional<uint64_t> framesUntilEvent();

    size_t liveBuffers();
    // MIDI segments loaded and not yet deleted.
    int liveSegments() const;
    // A buffer whose memory was lost: its status says so, and restore answers
    // lost `retries` times before it succeeds.
    void markLost(uint32_t bufferId, int retries);

    struct Voice;
    class Buffer;
    class Device;
    class Segment;
    class State;
    class Performance;

private:
    friend class Buffer;
    friend class Device;
    friend class Performance;
    friend class State;

    Result check(AudioCall call, uint32_t buffer, const CallDetail& detail = {});
    void sync();
    void mixVoice(Voice& voice, float* left, float* right, size_t frames);
    std::shared_ptr<Voice> newVoice();
    void dropVoice(const Voice* voice);

    AudioHooks* hooks_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Voice>> voices_;
    uint32_t nextId_ = 1;
    std::vector<float> left_, right_;
    std::unique_ptr<Synth> synth_;
    float baseGain_ = 1.0f;
    int32_t masterAttenuation_ = 0;
    Sequencer sequencer_;
    uint64_t stoppedSerial_ = 0;
    uint32_t stoppedTick_ = 0;
    std::string songSource_;
    std::unique_ptr<Performance> performance_;
    std::shared_ptr<std::atomic<int>> liveSegments_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace platform::audio
