/*
 * Serves front-to-back reads of a regular file, small ones from a 64 KiB buffer and large ones
 * straight into the caller's memory. Both paths fetch through readFile, which keeps offset_ in
 * step with the descriptor, while begin_ and end_ mark what is buffered but not yet handed out.
 * The stream owns the descriptor until its destructor closes it.
 */
#include "platform/core/ReadStream.h"

#include "platform/core/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform::files {

std::unique_ptr<ReadStream> ReadStream::open(const std::string& native, OpenStatus* status)
{
    const OpenedFile file = openRegularFile(native);
    if (status != nullptr) {
        *status = file.status;
    }
    if (file.status != OpenStatus::opened) {
        return nullptr;
    }
    return std::unique_ptr<ReadStream>(new ReadStream(file.fd, static_cast<size_t>(file.size)));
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
        // Buffered bytes have already gone out, so order holds; begin_ equals end_ here, so the
        // next call finds the buffer empty.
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
        // Zero means the end and a negative value an error; both keep the bytes gathered so far,
        // so callers see just a short count.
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
