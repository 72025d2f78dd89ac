#pragma once
#include "platform/core/Files.h"

#include <cstddef>
#include <memory>
#include <string>

namespace platform::files {

// A file opened for reading its bytes front to back. Only regular files
// open: a folder is not a readable file here, as it is not on the system
// the data was made for, and a FIFO or device in a data file's place is a
// file that cannot be read (found without waiting on it).
class ReadStream {
public:
    // Null when the native path cannot be opened or is not a file; `status`
    // (when given) tells a missing file from one that is there and cannot be
    // read.
    static std::unique_ptr<ReadStream> open(const std::string& native, OpenStatus* status = nullptr);
    ~ReadStream();
    ReadStream(const ReadStream&) = delete;
    ReadStream& operator=(const ReadStream&) = delete;

    // Reads up to `count` bytes; fewer only at the end of the file or on an
    // error. Interrupted reads are resumed. Small reads (the readers take
    // records a field at a time) are served from a buffer filled a block at
    // a time. A short read that reaches the size the file had when it was
    // opened is taken as its end without asking the system once more (a
    // file that grew since is read on by the next call).
    size_t read(void* into, size_t count);

    // The file's size when it was opened.
    size_t size() const { return size_; }

private:
    static constexpr size_t kBlock = 64 * 1024;

    ReadStream(int fd, size_t size) : fd_(fd), size_(size) {}
    // Up to `count` bytes straight from the file.
    size_t readFile(unsigned char* into, size_t count);

    int fd_;
    size_t size_;        // the file's size when it was opened
    size_t offset_ = 0;  // how much of the file has been read
    std::unique_ptr<unsigned char[]> buffer_;
    size_t begin_ = 0;  // the buffer's unread bytes: [begin_, end_)
    size_t end_ = 0;
};

}  // namespace platform::files
