#pragma once
#include "classlib/sound/ISound.h"
#include "platform/audio/AudioService.h"

#include <memory>

namespace kolt::sound {

// A Standard MIDI File played on the audio devices' MIDI performance.
class SoundMIDI : public AbstractSound {
public:
    SoundMIDI() = default;
    ~SoundMIDI() override;

    // Raises FileNotFoundException (the name) for a file that is missing,
    // IOException (the reason and the name) for one that is no MIDI file or
    // cannot be read, Exception when the file mode cannot be set.
    bool read(KDirectAudio& audio, const char16_t* name, int bufferCount) override;
    using AbstractSound::read;
    bool isPlaying() override;
    // The master volume of all MIDI music.
    void setVolume(int volume) override;
    void setPan(int) override {}
    bool play(bool loop) override;
    bool togglePause() override;
    bool stop() override;
    void release() override;
    // The next start begins at the top of the piece.
    virtual void rewind() {}

    int32_t getPausePosition() const { return pausePosition; }

private:
    void start(uint32_t musicTime);

    bool downloaded = false;
    int32_t pausePosition = 0;
    int32_t playState = 0;
    std::unique_ptr<platform::audio::MusicSegment> segment;
    std::shared_ptr<platform::audio::SegmentState> segmentState;
    KDirectAudio* audio = nullptr;
};

}  // namespace kolt::sound
