#pragma once
#include "platform/audio/AudioEngine.h"
#include "platform/audio/ClockDrivenOutput.h"

#include <memory>
#include <string>

namespace platform::sdl {

// The player's sound: one SDL audio device at 44100 Hz, 16-bit stereo, whose
// callback renders the mixer and the MIDI synthesiser. Without a device the
// mixer runs silently on the clock; without the sound font MIDI is silent.
// Either way one line goes to standard error and the game plays on.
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
    bool hasDevice() const { return device_ != 0; }
    bool hasSynth() const { return hasSynth_; }

private:
    audio::AudioEngine engine_;
    uint32_t device_ = 0;
    bool subsystem_ = false;
    bool hasSynth_ = false;
    std::unique_ptr<audio::ClockDrivenOutput> silent_;
};

}  // namespace platform::sdl
