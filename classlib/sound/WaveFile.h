#pragma once
#include "classlib/sound/SoundFile.h"
#include "platform/audio/RiffFile.h"

namespace kolt::sound {

// The data chunk of a RIFF/WAVE file with PCM samples.
class WaveFile : public SoundFile {
public:
    WaveFile() = default;
    ~WaveFile() override { close(); }

    // The data bytes not yet read: the whole data after open or rewind.
    uint32_t getSize() override { return remaining_; }
    // The whole data size.
    uint32_t getDataSize() const { return dataSize_; }
    bool open(const char16_t* name) override;
    bool open(const char* name) override;
    bool rewind() override;
    bool read(uint8_t* destination, uint32_t bytes, uint32_t* bytesRead) override;
    bool close() override;
    // Right after a rewind: fills the destination with the data repeated from
    // its first sample as often as it takes, and leaves the file where reading
    // on would continue.
    bool readLooping(uint8_t* destination, uint32_t bytes, uint32_t* bytesRead);

    bool readMMIO();

private:
    bool refuse(const char16_t* text);

    platform::audio::RiffFile file_;
    platform::audio::RiffFile::Chunk data_;
    platform::audio::RiffFile::Chunk riff_;
    uint32_t remaining_ = 0;
    uint32_t dataSize_ = 0;
};

}  // namespace kolt::sound
