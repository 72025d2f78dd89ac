#pragma once
#include "platform/audio/AudioService.h"

#include <cstdint>

namespace kolt::sound {

// A PCM format record with its extra size, as the sound device takes it.
struct WaveFormatEx {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;

    platform::audio::WaveFormat pcm() const
    {
        return {formatTag, channels, samplesPerSec, avgBytesPerSec, blockAlign, bitsPerSample};
    }
};

// Where a sound's PCM samples come from: open, rewind to the first sample and
// copy samples into a caller's memory (a locked buffer).
class SoundFile {
public:
    virtual ~SoundFile() = default;

    virtual uint32_t getSize() = 0;
    virtual bool open(const char16_t* name) = 0;
    // The name in the Japanese code page.
    virtual bool open(const char* name) = 0;
    virtual bool rewind() = 0;
    virtual bool read(uint8_t* destination, uint32_t bytes, uint32_t* bytesRead) = 0;
    virtual bool close() = 0;

    const WaveFormatEx& getFormat() const { return format; }
    // The byte of silence for this format.
    uint8_t silence() const { return format.bitsPerSample == 8 ? 128 : 0; }

protected:
    WaveFormatEx format;
};

}  // namespace kolt::sound
