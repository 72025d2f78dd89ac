#pragma once
#include "platform/audio/Synth.h"

#include <memory>
#include <string>

namespace platform::sdl {

// The General MIDI synthesiser over FluidSynth with one sound font.
class FluidSynthSynth : public audio::Synth {
public:
    static constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    // FluidSynth's own default gain, which keeps a full General MIDI piece
    // below clipping beside the effects.
    static constexpr float kBaseGain = 0.2f;

    // Null when the synthesiser cannot be made or the sound font not loaded.
    static std::unique_ptr<FluidSynthSynth> create(const std::string& soundFont, unsigned sampleRate);
    ~FluidSynthSynth() override;

    void send(uint8_t status, uint8_t data1, uint8_t data2) override;
    void setGain(float gain) override;
    void render(float* left, float* right, size_t frames) override;

private:
    FluidSynthSynth() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::sdl
