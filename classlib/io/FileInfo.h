#pragma once
#include "classlib/util/KString.h"
#include "platform/core/Files.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kolt::io {

// One file or folder by its absolute path, with what the file system said
// about it at the last refresh. Nothing is re-read by the getters: a file
// made after the refresh still reads as missing.
//
// Paths given in the game's form ("\" or "/", any case) are resolved to the
// file's real spelling; the stored path is the native absolute one, so its
// separator is "/".
class FileInfo {
public:
    // The working folder; its attributes are not read.
    FileInfo();
    // Null or empty: the empty path, which lists as the end of a listing.
    FileInfo(const char16_t* path);
    explicit FileInfo(const KString& path);
    // What a look the caller took at a file says (platform::files::findFile
    // or findAbsolute), without another look: the path as the look resolved
    // it, put after the working folder when it is relative, and the look's
    // attributes. An empty native path is the empty path.
    explicit FileInfo(const platform::files::FoundFile& look);
    FileInfo(const FileInfo&) = default;
    // Takes the other's path and reads the attributes afresh.
    FileInfo& operator=(const FileInfo& other);
    virtual ~FileInfo() = default;

    void refresh();

    bool exists() const { return exists_; }
    bool isFile() const { return isFile_; }
    bool isHidden() const { return hidden_; }
    bool isReadOnly() const { return readOnly_; }
    // The low 32 bits of the size; 0 for a folder or a missing file.
    uint32_t getSize() const { return size_; }

    const KString& getPath() const { return path_; }
    // The part after the last separator (the whole path when there is none).
    KString getName() const;
    // The path up to the last separator; unchanged when it ends with one or
    // holds none.
    KString getParent() const;
    // The path as the operating system takes it.
    std::string getNativePath() const { return path_.toUtf8(); }

    // Every entry of the folder (the parent folder when this is a file),
    // files and subfolders, in name order, then one empty path. Null when
    // the folder cannot be listed; IOException when the listing breaks off.
    std::unique_ptr<KString[]> listPaths() const;
    // The same entries with their attributes, then one element with an empty
    // path; only that element when the folder cannot be listed.
    std::unique_ptr<FileInfo[]> listFiles() const;
    static int countFiles(const FileInfo* files);
    static int countFiles(const KString* paths);

    // Creates the file, or truncates it to 0 bytes.
    bool createNewFile();

private:
    void setEmpty();
    void setAttributes(const std::optional<platform::files::FileAttributes>& attributes);

    bool exists_ = true;
    bool isFile_ = false;
    bool hidden_ = false;
    bool readOnly_ = false;
    uint32_t size_ = 0;
    KString path_;
};

}  // namespace kolt::io
