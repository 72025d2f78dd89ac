#include "platform/core/ReadStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

std::unique_ptr<ReadStream> ReadStream::open(const std::string& native)
{
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<ReadStream>(new ReadStream(fd, static_cast<size_t>(info.st_size)));
}

ReadStream::~ReadStream()
{
    ::close(fd_);
}

size_t ReadStream::read(void* into, size_t count)
{
    auto* out = static_cast<unsigned char*>(into);
    size_t done = std::min(count, end_ - begin_);
    if (done > 0) {
        std::memcpy(out, buffer_.get() + begin_, done);
        begin_ += done;
    }
    if (done == count) {
        return done;
    }
    // The buffer is empty: a large read goes straight to the file, a small
    // one refills the buffer first.
    if (count - done >= kBlock) {
        return done + readFile(out + done, count - done);
    }
    if (!buffer_) {
        // Filled by the read before anything looks at it.
        buffer_ = std::make_unique_for_overwrite<unsigned char[]>(kBlock);
    }
    begin_ = 0;
    end_ = readFile(buffer_.get(), kBlock);
    const size_t more = std::min(count - done, end_);
    if (more > 0) {
        std::memcpy(out + done, buffer_.get(), more);
    }
    begin_ = more;
    return done + more;
}

size_t ReadStream::readFile(unsigned char* into, size_t count)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd_, into + done, count - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<size_t>(n);
        offset_ += static_cast<size_t>(n);
        if (offset_ >= size_) {
            break;
        }
    }
    return done;
}

}  // namespace platform::files
