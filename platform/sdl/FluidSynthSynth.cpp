/*
 * Plays MIDI messages through one FluidSynth instance and mixes its sound into the caller's
 * buffers. create makes the settings, then the synth, then loads the font, and returns an object
 * only when all of that succeeded. From then on send and setGain change the synth's state, and
 * render draws the next frames from it.
 */
#include "platform/sdl/FluidSynthSynth.h"

#include <dlfcn.h>
#include <fluidsynth.h>

#include <vector>

namespace platform::sdl {

struct FluidSynthSynth::Impl {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    std::vector<float> left, right;
    // The synth goes before the settings it was made from. A create that stopped halfway leaves
    // null members, which are skipped.
    ~Impl()
    {
        if (synth) {
            delete_fluid_synth(synth);
        }
        if (settings) {
            delete_fluid_settings(settings);
        }
    }
};

std::unique_ptr<FluidSynthSynth> FluidSynthSynth::create(const std::string& soundFont, unsigned sampleRate)
{
    // FluidSynth's own messages stay quiet: a missing sound font is reported
    // once, in the caller's words.
    fluid_set_log_function(FLUID_PANIC, nullptr, nullptr);
    fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    // FluidSynth loads a sound font's samples with OpenMP on every core,
    // whose threads then spin; one thread loads the font in a fraction of
    // the time here. The setting is this thread's, the one that loads.
    using SetThreads = void (*)(int);
    // Looked up at run time, so this code needs no link to OpenMP; when the function is not loaded
    // the step is skipped.
    if (auto* setThreads = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) {
        setThreads(1);
    }
    auto impl = std::make_unique<Impl>();
    impl->settings = new_fluid_settings();
    if (!impl->settings) {
        return nullptr;
    }
    // These must be set before new_fluid_synth, which builds the synth from them. The 16 channels
    // match the four channel bits of a status byte.
    fluid_settings_setint(impl->settings, "synth.cpu-cores", 1);
    fluid_settings_setnum(impl->settings, "synth.sample-rate", sampleRate);
    fluid_settings_setint(impl->settings, "synth.midi-channels", 16);
    fluid_settings_setint(impl->settings, "synth.polyphony", 256);
    impl->synth = new_fluid_synth(impl->settings);
    if (!impl->synth || fluid_synth_sfload(impl->synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        return nullptr;
    }
    std::unique_ptr<FluidSynthSynth> synth(new FluidSynthSynth());
    synth->impl_ = std::move(impl);
    return synth;
}

FluidSynthSynth::~FluidSynthSynth() = default;

// The high four bits of status choose the message and the low four the channel: 0x93 is a note-on
// for channel 3.
void FluidSynthSynth::send(uint8_t status, uint8_t data1, uint8_t data2)
{
    fluid_synth_t* s = impl_->synth;
    int channel = status & 0x0F;
    switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(s, channel, data1); break;
    case 0x90:
        if (data2 == 0) {
            fluid_synth_noteoff(s, channel, data1);
        } else {
            fluid_synth_noteon(s, channel, data1, data2);
        }
        break;
    case 0xA0: fluid_synth_key_pressure(s, channel, data1, data2); break;
    case 0xB0:
        // Controller 120 cuts the sound at once, while 123 releases the notes and lets them fade.
        if (data1 == 120) {
            fluid_synth_all_sounds_off(s, channel);
        } else if (data1 == 123) {
            fluid_synth_all_notes_off(s, channel);
        } else {
            fluid_synth_cc(s, channel, data1, data2);
        }
        break;
    case 0xC0: fluid_synth_program_change(s, channel, data1); break;
    case 0xD0: fluid_synth_channel_pressure(s, channel, data1); break;
    // The bend comes as two 7-bit halves, low one first: data1 0 and data2 64 give 8192, the
    // centre.
    case 0xE0: fluid_synth_pitch_bend(s, channel, data1 | (data2 << 7)); break;
    default: break;
    }
}

void FluidSynthSynth::setGain(float gain)
{
    fluid_synth_set_gain(impl_->synth, gain);
}

void FluidSynthSynth::render(float* left, float* right, size_t frames)
{
    impl_->left.assign(frames, 0.0f);
    impl_->right.assign(frames, 0.0f);
    fluid_synth_write_float(impl_->synth, static_cast<int>(frames), impl_->left.data(), 0, 1, impl_->right.data(), 0, 1);
    for (size_t i = 0; i < frames; ++i) {
        // Adds to what the buffers already hold. FluidSynth's floats, nominally -1 to 1, are
        // brought to 16-bit scale, so 0.5 adds 16384; nothing is clamped here.
        left[i] += impl_->left[i] * 32768.0f;
        right[i] += impl_->right[i] * 32768.0f;
    }
}

}  // namespace platform::sdl
