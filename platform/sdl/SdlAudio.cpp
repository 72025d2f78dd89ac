#include "platform/sdl/SdlAudio.h"

#include "platform/sdl/FluidSynthSynth.h"

#include <SDL.h>

#include <cstdio>

namespace platform::sdl {

namespace {
void callback(void* user, Uint8* stream, int length)
{
    auto* engine = static_cast<audio::AudioEngine*>(user);
    engine->render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / 4);
}
}  // namespace

SdlAudio::SdlAudio(const Options& options)
{
    auto synth = FluidSynthSynth::create(options.soundFont, audio::AudioEngine::kOutputRate);
    if (synth) {
        hasSynth_ = true;
        engine_.setSynth(std::move(synth), FluidSynthSynth::kBaseGain);
    } else {
        std::fprintf(stderr, "morva: no General MIDI sound font at %s (package timgm6mb-soundfont); MIDI music is silent\n",
                     options.soundFont.c_str());
    }

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        subsystem_ = true;
        SDL_AudioSpec want{};
        want.freq = static_cast<int>(audio::AudioEngine::kOutputRate);
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = callback;
        want.userdata = &engine_;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (device_ == 0) {
        std::fprintf(stderr, "morva: no audio device (%s); the game plays on without sound\n", SDL_GetError());
        silent_ = std::make_unique<audio::ClockDrivenOutput>(engine_);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio()
{
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    silent_.reset();
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

}  // namespace platform::sdl
