#pragma once
#include "platform/audio/AudioEngine.h"
#include "platform/audio/ClockDrivenOutput.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <string>

namespace platform::sdl {

// The player's sound: one SDL audio device at 44100 Hz, 16-bit stereo, whose
// callback renders the mixer and the MIDI synthesiser. Without a device the
// mixer runs silently on the clock; without the sound font MIDI is silent.
// Either way one line goes to standard error and the game plays on. The
// device is opened on a thread of its own, the mixer running on the clock
// until it plays.
class SdlAudio {
public:
    struct Options {
        std::string soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    };

    SdlAudio() : SdlAudio(Options{}) {}
    explicit SdlAudio(const Options& options);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    audio::AudioService& service() { return engine_; }
    audio::AudioEngine& engine() { return engine_; }
    // Waits for the device's opening to end.
    bool hasDevice() const;
    bool hasSynth() const { return hasSynth_; }

private:
    void openDevice();
    void settle() const;

    audio::AudioEngine engine_;
    std::atomic<uint32_t> device_ = 0;
    mutable std::mutex openerMutex_;
    mutable std::thread opener_;
    bool subsystem_ = false;
    bool hasSynth_ = false;
    std::unique_ptr<audio::ClockDrivenOutput> silent_;
};

}  // namespace platform::sdl
