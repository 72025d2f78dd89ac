#pragma once
#include "platform/audio/AudioService.h"

#include <memory>

namespace platform {
class Window;
}

namespace kolt {

// The audio devices every sound is read with: the sound device (its primary
// output forced to CD quality) and the MIDI performance. Held by the sound
// manager; all sounds are released before it.
class KDirectAudio {
public:
    KDirectAudio() = default;
    ~KDirectAudio();
    KDirectAudio(const KDirectAudio&) = delete;
    KDirectAudio& operator=(const KDirectAudio&) = delete;

    // False, after its box, when the sound device cannot be set up; the game
    // then runs without sound buffers.
    bool create(platform::Window* window);
    bool setPrimaryBuffer();

    // Null until create succeeded.
    platform::audio::SoundDevice* directSound() const { return directSound_.get(); }
    // Null until the MIDI side was set up.
    platform::audio::MusicPerformance* performance() const { return performance_; }

private:
    friend class KDirectMusic;

    std::unique_ptr<platform::audio::SoundDevice> directSound_;
    // The loader, performance and default audio path are one object of the
    // platform, which owns it; this record only stops it when it dies.
    platform::audio::MusicPerformance* performance_ = nullptr;
};

// The MIDI half of the audio devices.
class KDirectMusic {
public:
    // Raises Exception when the loader, the performance or its audio cannot
    // be made.
    static void initializeDirectMusic(KDirectAudio& audio, platform::Window* window);
};

}  // namespace kolt
