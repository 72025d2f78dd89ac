/*
 * Walks the chunks of a RIFF file through a stdio stream. After `open`, `descend` stops at a
 * chunk's data and `ascend` leaves it for the next sibling. `position_` mirrors the stream's
 * offset so that limits can be checked without asking the stream, which holds only while all
 * movement goes through `seek` and `read`.
 */
#include "platform/audio/RiffFile.h"

#include "platform/core/Files.h"

#include <unistd.h>

namespace platform::audio {

namespace {
uint32_t le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace

bool RiffFile::open(const std::string& nativePath)
{
    close();
    const files::OpenedFile opened = files::openRegularFile(nativePath);
    if (opened.status != files::OpenStatus::opened) {
        return false;
    }
    // On success the stream owns the descriptor and `fclose` ends both; on failure it still has to
    // be closed here.
    file_ = ::fdopen(opened.fd, "rb");
    if (!file_) {
        ::close(opened.fd);
        return false;
    }
    fileSize_ = opened.size;
    position_ = 0;
    return true;
}

void RiffFile::close()
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    fileSize_ = 0;
    position_ = 0;
}

bool RiffFile::seek(uint64_t offset)
{
    if (!file_ || offset > fileSize_ || std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) {
        return false;
    }
    position_ = offset;
    return true;
}

size_t RiffFile::read(void* destination, size_t bytes)
{
    if (!file_) {
        return 0;
    }
    size_t n = std::fread(destination, 1, bytes, file_);
    position_ += n;
    return n;
}

// A failed search leaves `out` untouched but the position wherever it stopped, so seek back before
// looking for another chunk.
bool RiffFile::descend(Chunk& out, const Chunk* parent, uint32_t findId)
{
    if (!file_) {
        return false;
    }
    uint64_t limit = fileSize_;
    if (parent) {
        uint64_t parentEnd = parent->dataOffset + parent->size;
        limit = parentEnd < limit ? parentEnd : limit;
    }
    for (;;) {
        if (position_ + 8 > limit) {
            return false;
        }
        uint8_t header[8];
        if (read(header, 8) != 8) {
            return false;
        }
        Chunk chunk;
        chunk.id = le32(header);
        chunk.size = le32(header + 4);
        chunk.dataOffset = position_;
        bool hasForm = chunk.id == fourcc("RIFF") || chunk.id == fourcc("LIST");
        if (findId == 0 || chunk.id == findId) {
            // The size of these two counts the form type, so `dataOffset` stays in front of it and
            // the chunk's end still comes out right.
            if (hasForm) {
                uint8_t form[4];
                if (read(form, 4) != 4) {
                    return false;
                }
                chunk.formType = le32(form);
            }
            out = chunk;
            return true;
        }
        // Odd sizes carry a pad byte: data at 20 with size 5 puts the next header at 26.
        uint64_t next = chunk.dataOffset + chunk.size + (chunk.size & 1);
        if (next > limit || !seek(next)) {
            return false;
        }
    }
}

bool RiffFile::ascend(const Chunk& chunk)
{
    uint64_t next = chunk.dataOffset + chunk.size + (chunk.size & 1);
    // A last chunk without its pad byte, or with a size beyond the file, ends at the end of the
    // file.
    if (next > fileSize_) {
        next = fileSize_;
    }
    return seek(next);
}

}  // namespace platform::audio
