#include "platform/core/ReadStream.h"

#include <cerrno>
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
    return std::unique_ptr<ReadStream>(new ReadStream(fd));
}

ReadStream::~ReadStream()
{
    ::close(fd_);
}

size_t ReadStream::read(void* into, size_t count)
{
    auto* out = static_cast<unsigned char*>(into);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd_, out + done, count - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}

}  // namespace platform::files
