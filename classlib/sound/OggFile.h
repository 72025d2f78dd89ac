#pragma once
#include "classlib/sound/SoundFile.h"

#include <memory>

namespace kolt::sound {

// An Ogg Vorbis file decoded to 16-bit signed little-endian PCM.
class OggFile : public SoundFile {
public:
    OggFile();
    ~OggFile() override;

    // Total PCM bytes; does not change while reading.
    uint32_t getSize() override { return static_cast<uint32_t>(dataSize); }
    bool open(const char16_t* name) override;
    bool open(const char* name) override;
    bool rewind() override;
    // Fills the destination: decoded samples, then silence when the stream
    // ends without `loop`; with `loop` the stream starts again as often as
    // needed.
    bool read(uint8_t* destination, uint32_t bytes, uint32_t* bytesRead) override;
    bool close() override;
    void clear();

    void setLoop(bool on) { loop = on; }
    bool getLoop() const { return loop; }
    bool isOpened() const { return opened; }

private:
    bool openNative(const std::string& path);

    bool opened = false;
    bool loop = false;
    int32_t dataSize = 0;
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
};

}  // namespace kolt::sound
