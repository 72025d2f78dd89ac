#pragma once
#include "classlib/sound/OggFile.h"
#include "classlib/sound/SoundWave.h"

namespace kolt::sound {

// An Ogg Vorbis file decoded whole into one buffer and its duplicates.
class SoundOgg : public SoundWave {
public:
    // The most PCM a whole sound may decode to (about six minutes of 44.1 kHz
    // stereo). The size is the file's own claim, which a few damaged bytes
    // can make anything, so a larger one is refused as an unreadable file.
    static constexpr uint32_t MAX_DECODED_BYTES = 64u * 1024u * 1024u;

    SoundOgg();
    ~SoundOgg() override;

    bool read(KDirectAudio& audio, const char16_t* name, int bufferCount) override;
    bool read(KDirectAudio& audio, const char* name, int bufferCount) override;
    // A playing effect is started again from where its buffer is.
    bool play(bool loop) override;
    void release() override;

    OggFile* getOggFile() const { return oggFile.get(); }

protected:
    Captions captions() const override;
    SoundFile* file() const override { return oggFile.get(); }
    bool fillLoops() const override { return false; }

    int32_t playState = 0;
    std::unique_ptr<OggFile> oggFile;
};

}  // namespace kolt::sound
