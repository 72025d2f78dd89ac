#include "platform/core/AtomicFileWriter.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace {

struct FaultState {
    std::mutex mutex;
    bool active = false;
    WriteFaults faults;
    int writes = 0;
};

FaultState& faultState()
{
    static FaultState state;
    return state;
}

bool injectCreateFailure()
{
    FaultState& s = faultState();
    std::lock_guard lock(s.mutex);
    return s.active && s.faults.failCreate;
}

// True when this write is the one meant to come up short.
bool injectShortWrite()
{
    FaultState& s = faultState();
    std::lock_guard lock(s.mutex);
    if (!s.active) {
        return false;
    }
    ++s.writes;
    return s.writes == s.faults.shortWrite;
}

bool injectRenameFailure()
{
    FaultState& s = faultState();
    std::lock_guard lock(s.mutex);
    return s.active && s.faults.failRename;
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const unsigned char* data, size_t count)
{
    while (count > 0) {
        const ssize_t n = ::write(fd, data, count);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

std::atomic<unsigned> temporaryCounter{0};

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string target) : target_(std::move(target))
{
    if (!createTemporary()) {
        failed_ = true;
    }
}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

bool AtomicFileWriter::createTemporary()
{
    // The name is unique to this process and writer, so two writers of one
    // target never share a temporary file and O_EXCL never meets a stale one.
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary_ = target_ + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(temporaryCounter++);
        if (injectCreateFailure()) {
            return false;
        }
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            ownsTemporary_ = true;
            // A rewritten file keeps the permissions it had.
            struct stat old;
            if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
                ::fchmod(fd_, old.st_mode & 07777);
            }
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

bool AtomicFileWriter::write(const void* data, size_t count)
{
    if (!isOpen()) {
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (injectShortWrite()) {
        writeAll(fd_, bytes, count / 2);
        failed_ = true;
        return false;
    }
    if (!writeAll(fd_, bytes, count)) {
        failed_ = true;
        return false;
    }
    return true;
}

void AtomicFileWriter::closeFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool AtomicFileWriter::commit()
{
    if (!isOpen()) {
        discard();
        return false;
    }
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed || injectRenameFailure() || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        failed_ = true;
        discard();
        return false;
    }
    ownsTemporary_ = false;
    // The rename is durable once the folder is synced. Some file systems
    // refuse to sync a folder; the file itself is complete either way.
    const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void AtomicFileWriter::discard()
{
    closeFile();
    if (ownsTemporary_) {
        ::unlink(temporary_.c_str());
        ownsTemporary_ = false;
    }
}

ScopedWriteFaults::ScopedWriteFaults(const WriteFaults& faults)
{
    FaultState& s = faultState();
    std::lock_guard lock(s.mutex);
    s.active = true;
    s.faults = faults;
    s.writes = 0;
}

ScopedWriteFaults::~ScopedWriteFaults()
{
    FaultState& s = faultState();
    std::lock_guard lock(s.mutex);
    s.active = false;
    s.faults = WriteFaults{};
    s.writes = 0;
}

}  // namespace platform::files
