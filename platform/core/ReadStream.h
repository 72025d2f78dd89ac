#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace platform::files {

// A file opened for reading its bytes front to back. Only regular files
// open: a folder is not a readable file here, as it is not on the system
// the data was made for.
class ReadStream {
public:
    // Null when the native path cannot be opened or is not a file.
    static std::unique_ptr<ReadStream> open(const std::string& native);
    ~ReadStream();
    ReadStream(const ReadStream&) = delete;
    ReadStream& operator=(const ReadStream&) = delete;

    // Reads up to `count` bytes; fewer only at the end of the file or on an
    // error. Interrupted reads are resumed.
    size_t read(void* into, size_t count);

private:
    explicit ReadStream(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace platform::files
