#pragma once
#include <cstddef>
#include <cstdint>

namespace platform::audio {

// The General MIDI synthesiser the sequencer plays through.
class Synth {
public:
    virtual ~Synth() = default;
    virtual void send(uint8_t status, uint8_t data1, uint8_t data2) = 0;
    virtual void setGain(float gain) = 0;
    // Adds `frames` stereo frames of output to the two channels.
    virtual void render(float* left, float* right, size_t frames) = 0;
};

}  // namespace platform::audio
