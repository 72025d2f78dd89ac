#include "platform/sdl/SdlAudio.h"

#include "platform/sdl/FluidSynthSynth.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <mutex>
#include <thread>

namespace platform::sdl {

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// libasound writes every failure of its device search to standard error
// (eight lines when the machine has no sound card) before SDL gives up; the
// game's own line below says what matters. SDL loads the library by name at
// run time, so the handler goes into that same copy, which stays loaded.
void quietAlsa()
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr) {
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto* set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(ignoreAlsaError);
    }
}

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

    // The mixer runs on the clock until a device plays it.
    silent_ = std::make_unique<audio::ClockDrivenOutput>(engine_);
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "morva: no audio device (%s); the game plays on without sound\n", SDL_GetError());
        return;
    }
    subsystem_ = true;
    // Looking for a device can take the drivers a while (longest when there
    // is none): it happens beside the first frames, not before them.
    opener_ = std::thread([this] {
        openDevice();
        // SDL keeps its error text per thread; this one is not SDL's, so
        // nothing would free it at the thread's end.
        SDL_TLSCleanup();
    });
}

void SdlAudio::openDevice()
{
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(audio::AudioEngine::kOutputRate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = callback;
    want.userdata = &engine_;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        std::fprintf(stderr, "morva: no audio device (%s); the game plays on without sound\n", SDL_GetError());
        return;
    }
    // The clock stops pulling the mixer before the device starts to.
    silent_.reset();
    device_ = device;
    SDL_PauseAudioDevice(device, 0);
}

void SdlAudio::settle() const
{
    std::lock_guard<std::mutex> lock(openerMutex_);
    if (opener_.joinable()) {
        opener_.join();
    }
}

bool SdlAudio::hasDevice() const
{
    settle();
    return device_ != 0;
}

SdlAudio::~SdlAudio()
{
    settle();
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    silent_.reset();
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

}  // namespace platform::sdl
