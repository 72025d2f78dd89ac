// WAV, Ogg Vorbis and MIDI files through the sound manager as the game gets
// its sounds: bits 0-1 of the first byte pick the form (".wav", ".ogg" whose
// page checksums are made right first, ".mid", ".wav"), bit 2 an effect
// (decoded whole into its buffer) or music (streamed by its worker, or
// sequenced), bit 3 looping. The sound is played while virtual time passes,
// paused, resumed, stopped and dropped as at a scene switch.
#include "classlib/excp/Exception.h"
#include "classlib/sound/SoundManager.h"
#include "classlib/sound/SoundOgg.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Thread.h"
#include "tools/datagen/OggPages.h"

#include <vector>

namespace {

kolt::sound::SoundManager& sounds()
{
    static kolt::sound::SoundManager manager;
    return manager;
}

}  // namespace

// At the first input, not at start-up: the world's folder becomes the
// working folder, and the corpus folders given by relative paths come first.
static bool prepare()
{
    morva::fuzz::FuzzWorld::get();
    sounds().createAudio(nullptr);
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = prepare();
    (void)prepared;
    auto& world = morva::fuzz::FuzzWorld::get();
    const auto [selector, rest] = morva::fuzz::select(data, size);
    static const char* const NAMES[] = {"sound/fuzz.wav", "sound/fuzz.ogg", "sound/fuzz.mid", "sound/fuzz.wav"};
    const int form = selector & 3;
    std::vector<uint8_t> file(rest.begin(), rest.end());
    if (form == 1) {
        morva::datagen::fixOggChecksums(file);
    }
    const kolt::KString path = world.writeFile(NAMES[form], file);
    const bool music = (selector & 4) != 0;
    // A MIDI file that cannot be loaded raises; the others are silent sounds.
    kolt::sound::ISound* sound = nullptr;
    try {
        sound = music ? sounds().getBGM(path) : sounds().getSE(path);
    } catch (const kolt::excp::Exception&) {
    }
    if (sound != nullptr) {
        // A whole Ogg sound never holds more than its bound, whatever the file claims.
        if (auto* whole = dynamic_cast<kolt::sound::SoundOgg*>(sound);
            whole != nullptr && !music && !whole->isUnreadable() &&
            whole->getBufferBytes() > kolt::sound::SoundOgg::MAX_CLAIMED_BUFFER_BYTES) {
            __builtin_trap();
        }
        sound->play((selector & 8) != 0);
        platform::sleepMs(250);
        (void)sound->isPlaying();
        sound->togglePause();
        platform::sleepMs(50);
        sound->togglePause();
        platform::sleepMs(250);
        sound->stop();
    }
    sounds().releaseAll();
    world.endInput();
    return 0;
}
