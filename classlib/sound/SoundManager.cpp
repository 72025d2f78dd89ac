/*
 * Hands out sounds by file name, making each on its first request and returning the same object
 * from a cache afterwards. getSE and getBGM both end in get, which picks the class by extension
 * and by kind, with separate caches for effects and music. The caches own the sounds, so a pointer
 * handed out is valid only until releaseAll. createAudio belongs before the first request, because
 * a sound is read against the devices when it is made and a cached one is not read again.
 */
#include "classlib/sound/SoundManager.h"

#include "classlib/sound/SoundMIDI.h"
#include "classlib/sound/SoundOgg.h"
#include "classlib/sound/SoundWave.h"
#include "classlib/sound/StreamingSoundOgg.h"
#include "classlib/sound/StreamingSoundWave.h"
#include "classlib/util/KMessageBox.h"

namespace kolt::sound {

SoundManager::~SoundManager()
{
    // Runs while audio still exists, which the sounds need in order to stop and unload.
    releaseAll();
}

bool SoundManager::createAudio(platform::Window* window)
{
    return audio.create(window);
}

ISound* SoundManager::get(NameMap& cache, const char16_t* name, bool music)
{
    KString key(name);
    auto found = cache.find(key);
    ISound* sound = nullptr;
    if (found != cache.end()) {
        sound = found->second.get();
    } else {
        std::unique_ptr<ISound> made;
        if (key.hasExtension("wav")) {
            made = music ? std::unique_ptr<ISound>(std::make_unique<StreamingSoundWave>())
                         : std::unique_ptr<ISound>(std::make_unique<SoundWave>());
        } else if (key.hasExtension("ogg")) {
            made = music ? std::unique_ptr<ISound>(std::make_unique<StreamingSoundOgg>())
                         : std::unique_ptr<ISound>(std::make_unique<SoundOgg>());
        } else if (music && key.hasExtension("mid")) {
            made = std::make_unique<SoundMIDI>();
        } else {
            KString text(u"対応していないファイルが指定されました。：");
            text.append(key);
            util::KMessageBox::getInstance()->showError(KString(u"SoundManager::getSE()"), text);
            return nullptr;
        }
        // A sound whose file could not be read is cached all the same: it
        // stays silent, and its box is not shown again.
        made->read(audio, key.c_str(), 1);
        // The pointer is taken before the move below empties made. An exception out of read, as
        // SoundMIDI raises, skips this part, so that name is not cached and is tried again on the
        // next request.
        sound = made.get();
        cache.emplace(key, std::move(made));
    }
    // Applied to cached sounds too, so each request replaces a volume or pan the caller had set on
    // the sound itself.
    sound->setVolume(music ? bgmVolume : seVolume);
    sound->setPan(music ? bgmPan : sePan);
    return sound;
}

ISound* SoundManager::getSE(const char16_t* name)
{
    return get(seCache, name, false);
}

ISound* SoundManager::getSE(const char* name)
{
    return getSE(KString(name));
}

ISound* SoundManager::getBGM(const char16_t* name)
{
    return get(bgmCache, name, true);
}

ISound* SoundManager::getBGM(const char* name)
{
    return getBGM(KString(name));
}

void SoundManager::setSEVolume(int volume)
{
    seVolume = volume;
    for (auto& [name, sound] : seCache) {
        sound->setVolume(volume);
    }
}

void SoundManager::setBGMVolume(int volume)
{
    bgmVolume = volume;
    for (auto& [name, sound] : bgmCache) {
        sound->setVolume(volume);
    }
}

void SoundManager::releaseAll()
{
    for (NameMap* cache : {&seCache, &bgmCache}) {
        for (auto& [name, sound] : *cache) {
            sound->stop();
        }
        cache->clear();
    }
}

}  // namespace kolt::sound
