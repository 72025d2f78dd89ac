#pragma once
#include <cstddef>
#include <string>

namespace platform::files {

// Writes a file so that a crash, a full disk or a failed step never leaves
// it cut short: the bytes go to a temporary file in the same folder, which
// is synced and renamed over the target only when everything was written.
// Until then, and whatever fails, the old file stays as it was; the
// temporary file is removed on every path that does not commit.
class AtomicFileWriter {
public:
    // Creates the temporary file; isOpen() tells whether that worked.
    explicit AtomicFileWriter(std::string target);
    // Discards the temporary file unless committed.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // True while the temporary file is open and nothing has failed.
    bool isOpen() const { return fd_ >= 0 && !failed_; }
    bool hasFailed() const { return failed_; }
    const std::string& targetPath() const { return target_; }
    // The temporary file's path (also when it could not be created).
    const std::string& temporaryPath() const { return temporary_; }
    // The errno of the step that failed (0 while nothing has), and its
    // cause in words for a message.
    int error() const { return error_; }
    std::string errorText() const;

    // Appends the bytes. False when not all of them were written; the writer
    // has then failed and can only be discarded.
    bool write(const void* data, size_t count);
    // Syncs and closes the temporary file, renames it over the target and
    // syncs the folder. False (and the temporary file removed) on failure.
    bool commit();
    // Closes and removes the temporary file; the target is untouched.
    void discard();

    // Whatever the commit replaces (a damaged file, a FIFO, a folder) is
    // first moved to `keptPath` in the same folder, replacing an older one
    // there (a file or an empty folder), so that it is kept rather than
    // lost. Nothing moves unless every byte was written; when the kept one
    // cannot be moved the commit fails and the target stays as it was, and
    // when the final rename fails the target is moved back.
    void keepReplacedAs(std::string keptPath) { kept_ = std::move(keptPath); }
    // Whether the failed step was the keeping of the replaced file.
    bool keepFailed() const { return keepFailed_; }

    // The temporary files of writers in this folder whose process is gone
    // (a write killed half way) are removed by the next writer there.
    static void removeStaleTemporaries(const std::string& folder);
    // Whether a file name has the form of a writer's temporary file, and
    // the process that made it.
    static bool isTemporaryName(const std::string& name, long* pid = nullptr);

private:
    bool createTemporary();
    void closeFile();
    void fail(int error);
    // Moves the target to kept_ (nothing when no target is there); the errno
    // of a failure, else 0. `moved` tells whether the target went.
    int keepReplaced(bool& moved);

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool ownsTemporary_ = false;
    bool failed_ = false;
    int error_ = 0;
    std::string kept_;
    bool keepFailed_ = false;
};

// The cause of a failed file operation in words ("ディスクの空きがありません。"
// for ENOSPC ...), for the messages a player reads.
std::string describeError(int error);

// Failures a test can inject into every AtomicFileWriter while one of these
// is alive, so an interrupted write can be shown to leave the old file whole.
struct WriteFaults {
    bool failCreate = false;  // the temporary file cannot be created
    int shortWrite = 0;       // the n-th write (counted from installation, 1 first) comes up short
    bool failRename = false;  // the final rename fails
    int error = 0;            // the errno the failure reports; 0: EACCES, ENOSPC or EIO by step
};

class ScopedWriteFaults {
public:
    explicit ScopedWriteFaults(const WriteFaults& faults);
    ~ScopedWriteFaults();
    ScopedWriteFaults(const ScopedWriteFaults&) = delete;
    ScopedWriteFaults& operator=(const ScopedWriteFaults&) = delete;
};

}  // namespace platform::files
