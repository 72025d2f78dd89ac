#pragma once
#include "platform/audio/AudioEngine.h"
#include "platform/audio/ClockDrivenOutput.h"

namespace platform::system {

// Sound without a sound card: the mixer runs on the real clock, silently.
class SystemAudio {
public:
    SystemAudio() : output_(engine_) {}
    audio::AudioEngine& engine() { return engine_; }

private:
    audio::AudioEngine engine_;
    audio::ClockDrivenOutput output_;
};

}  // namespace platform::system
