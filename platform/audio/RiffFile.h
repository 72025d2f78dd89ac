#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace platform::audio {

constexpr uint32_t fourcc(const char (&id)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(id[0])) | static_cast<uint32_t>(static_cast<uint8_t>(id[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(id[2])) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(id[3])) << 24;
}

// A RIFF file read chunk by chunk, the way the multimedia file functions walk
// it: sizes little-endian 32-bit, chunks padded to even sizes, a search for a
// chunk looks only at the siblings inside its parent.
class RiffFile {
public:
    struct Chunk {
        uint32_t id = 0;
        uint32_t size = 0;
        uint64_t dataOffset = 0;  // first byte after the size (for RIFF and LIST the form type)
        uint32_t formType = 0;
    };

    RiffFile() = default;
    ~RiffFile() { close(); }
    RiffFile(const RiffFile&) = delete;
    RiffFile& operator=(const RiffFile&) = delete;

    // Only a regular file opens: a FIFO or a device is refused at once, never
    // waited on.
    bool open(const std::string& nativePath);
    void close();
    bool isOpen() const { return file_ != nullptr; }
    uint64_t fileSize() const { return fileSize_; }

    // Without `findId`: the chunk at the current position. With it: the first
    // chunk of that id from the current position on, inside `parent` when
    // given. Afterwards the position is the chunk's data (past the form type
    // for RIFF and LIST).
    bool descend(Chunk& out, const Chunk* parent, uint32_t findId = 0);
    // To the first byte after the chunk and its pad byte.
    bool ascend(const Chunk& chunk);
    bool seek(uint64_t offset);
    // Fewer bytes than asked only at the end of the file.
    size_t read(void* destination, size_t bytes);

private:
    std::FILE* file_ = nullptr;
    uint64_t fileSize_ = 0;
    uint64_t position_ = 0;
};

}  // namespace platform::audio
