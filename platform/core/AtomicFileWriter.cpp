#include "platform/core/AtomicFileWriter.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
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

// The errno an injected failure reports, or 0 when none is injected here.
int injectedError(int usual, bool injected, const FaultState& s)
{
    if (!injected) {
        return 0;
    }
    return s.faults.error != 0 ? s.faults.error : usual;
}

int injectCreateFailure()
{
    FaultState& s = faultState();
    std::lock_guard lock(s.mutex);
    return injectedError(EACCES, s.active && s.faults.failCreate, s);
}

// Non-zero when this write is the one meant to come up short.
int injectShortWrite()
{
    FaultState& s = faultState();
    std::lock_guard lock(s.mutex);
    if (!s.active) {
        return 0;
    }
    ++s.writes;
    return injectedError(ENOSPC, s.writes == s.faults.shortWrite, s);
}

int injectRenameFailure()
{
    FaultState& s = faultState();
    std::lock_guard lock(s.mutex);
    return injectedError(EIO, s.active && s.faults.failRename, s);
}

// A file grown past the process's size limit would otherwise end the game
// with SIGXFSZ; ignored, the write fails with EFBIG like any other.
void ignoreFileSizeSignal()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            ::sigaction(SIGXFSZ, &ignore, nullptr);
        }
    });
}

bool allDigits(const std::string& text, size_t from, size_t to)
{
    if (from >= to) {
        return false;
    }
    for (size_t i = from; i < to; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

// True when no process of that id runs any more.
bool processIsGone(long pid)
{
    return pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The errno of a failed write, 0 when every byte went out.
int writeAll(int fd, const unsigned char* data, size_t count)
{
    while (count > 0) {
        const ssize_t n = ::write(fd, data, count);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            return ENOSPC;
        }
        data += n;
        count -= static_cast<size_t>(n);
    }
    return 0;
}

std::atomic<unsigned> temporaryCounter{0};

}  // namespace

std::string describeError(int error)
{
    switch (error) {
    case ENOSPC: return "ディスクの空きがありません。";
    case EDQUOT: return "ディスクの使用量の制限を超えました。";
    case EACCES:
    case EPERM: return "フォルダに書き込む権限がありません。";
    case EROFS: return "読み取り専用のフォルダです。";
    case ENOENT:
    case ENOTDIR: return "フォルダがありません。";
    case EISDIR: return "同じ名前のフォルダがあります。";
    case EFBIG: return "ファイルの大きさの上限を超えました。";
    case EIO: return "入出力エラーが起きました。";
    default: return std::strerror(error);
    }
}

AtomicFileWriter::AtomicFileWriter(std::string target) : target_(std::move(target))
{
    ignoreFileSizeSignal();
    removeStaleTemporaries(folderOf(target_));
    createTemporary();
}

std::string AtomicFileWriter::errorText() const
{
    if (keepFailed_) {
        const size_t slash = kept_.find_last_of('/');
        const std::string name = slash == std::string::npos ? kept_ : kept_.substr(slash + 1);
        return "元のファイルを「" + name + "」として残せませんでした。" + describeError(error_);
    }
    return describeError(error_);
}

void AtomicFileWriter::fail(int error)
{
    failed_ = true;
    if (error_ == 0) {
        error_ = error != 0 ? error : EIO;
    }
}

bool AtomicFileWriter::isTemporaryName(const std::string& name, long* pid)
{
    const size_t dash = name.find_last_of('-');
    const size_t mark = name.rfind(".tmp", dash);
    if (dash == std::string::npos || mark == std::string::npos || mark == 0 || !allDigits(name, dash + 1, name.size()) ||
        !allDigits(name, mark + 4, dash) || dash - (mark + 4) > 9) {
        return false;
    }
    if (pid != nullptr) {
        *pid = std::stol(name.substr(mark + 4, dash - (mark + 4)));
    }
    return true;
}

void AtomicFileWriter::removeStaleTemporaries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        long pid = 0;
        if (!isTemporaryName(name, &pid) || !processIsGone(pid)) {
            continue;
        }
        const std::string path = folder + "/" + name;
        struct stat info;
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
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
        if (const int injected = injectCreateFailure()) {
            fail(injected);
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
            fail(errno);
            return false;
        }
    }
    fail(EEXIST);
    return false;
}

bool AtomicFileWriter::write(const void* data, size_t count)
{
    if (!isOpen()) {
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (const int injected = injectShortWrite()) {
        writeAll(fd_, bytes, count / 2);
        fail(injected);
        return false;
    }
    if (const int error = writeAll(fd_, bytes, count)) {
        fail(error);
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
    int error = ::fsync(fd_) == 0 ? 0 : errno;
    if (::close(fd_) != 0 && error == 0) {
        error = errno;
    }
    fd_ = -1;
    bool keptMoved = false;
    if (error == 0 && !kept_.empty()) {
        error = keepReplaced(keptMoved);
        keepFailed_ = error != 0;
    }
    if (error == 0) {
        error = injectRenameFailure();
    }
    if (error == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        if (keptMoved) {
            // The target goes back to where it was; the one it replaced
            // among the kept is gone, as it would have been.
            ::rename(kept_.c_str(), target_.c_str());
        }
        fail(error);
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

int AtomicFileWriter::keepReplaced(bool& moved)
{
    moved = false;
    struct stat info;
    if (::lstat(target_.c_str(), &info) != 0) {
        return errno == ENOENT ? 0 : errno;
    }
    if (::rename(target_.c_str(), kept_.c_str()) == 0) {
        moved = true;
        return 0;
    }
    const int error = errno;
    // An older kept one of another kind (a folder where a file goes, or the
    // other way round) is in the way; a kept folder goes only when empty,
    // so nothing the player put in one is removed.
    struct stat old;
    if ((error != EISDIR && error != ENOTDIR && error != ENOTEMPTY && error != EEXIST) ||
        ::lstat(kept_.c_str(), &old) != 0) {
        return error;
    }
    const int removed = S_ISDIR(old.st_mode) ? ::rmdir(kept_.c_str()) : ::unlink(kept_.c_str());
    if (removed != 0) {
        return error;
    }
    if (::rename(target_.c_str(), kept_.c_str()) != 0) {
        return errno;
    }
    moved = true;
    return 0;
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
