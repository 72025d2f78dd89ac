#pragma once
#include "platform/audio/Synth.h"

#include <memory>
#include <string>

namespace platform::sdl {

// The General MIDI synthesiser over FluidSynth with one sound font.
class FluidSynthSynth : public audio::Synth {
public:
    static constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    // The synthesiser's gain at master volume 0 dB, calibrated once with
    // Debian's General MIDI sound font: a piece at the General MIDI default
    // channel volume (100) sits at the level music is normalised to, where a
    // normalised Ogg Vorbis track at the same music volume sits (within
    // 3 dB). FluidSynth's own default, 0.2, plays such a piece some 11 dB
    // under it (more for thin arrangements).
    static constexpr float kBaseGain = 0.7f;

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
