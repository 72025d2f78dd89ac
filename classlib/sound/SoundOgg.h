#pragma once
#include "classlib/sound/OggFile.h"
#include "classlib/sound/SoundWave.h"

namespace kolt::sound {

// An Ogg Vorbis file decoded whole into one buffer and its duplicates.
class SoundOgg : public SoundWave {
public:
    SoundOgg();
    ~SoundOgg() override;

    bool read(KDirectAudio& audio, const char16_t* name, int bufferCount) override;
    using SoundWave::read;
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
