#pragma once
#include "classlib/sound/ISound.h"
#include "classlib/sound/KDirectAudio.h"
#include "classlib/util/KString.h"

#include <map>
#include <memory>

namespace kolt::sound {

// The owner of every sound the game plays: effects and music by file name,
// made on first use for the name's extension, kept and handed out again,
// with the volume and pan of their kind.
class SoundManager {
public:
    // File name as given (case-sensitive, code unit by code unit) -> sound.
    using NameMap = std::map<KString, std::unique_ptr<ISound>>;

    SoundManager() = default;
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    bool createAudio(platform::Window* window);

    // "wav" and "ogg" effects, loaded whole; null for any other extension.
    ISound* getSE(const char16_t* name);
    ISound* getSE(const KString& name) { return getSE(name.c_str()); }
    ISound* getSE(const char* name);
    // "wav" and "ogg" streamed, "mid" MIDI; null for any other extension.
    ISound* getBGM(const char16_t* name);
    ISound* getBGM(const KString& name) { return getBGM(name.c_str()); }
    ISound* getBGM(const char* name);

    void setSEVolume(int volume);
    void setBGMVolume(int volume);
    int getSEVolume() const { return seVolume; }
    int getBGMVolume() const { return bgmVolume; }

    // Stops and deletes every cached sound.
    void releaseAll();

    KDirectAudio& getAudio() { return audio; }
    size_t cachedSE() const { return seCache.size(); }
    size_t cachedBGM() const { return bgmCache.size(); }

private:
    ISound* get(NameMap& cache, const char16_t* name, bool music);

    int32_t bgmVolume = 100;
    int32_t seVolume = 100;
    int32_t bgmPan = 0;
    int32_t sePan = 0;
    KDirectAudio audio;
    NameMap seCache;
    NameMap bgmCache;
};

}  // namespace kolt::sound
