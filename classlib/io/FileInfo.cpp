/*
 * Holds a path together with a snapshot of its attributes, and lists folders as arrays. The
 * attributes are read at construction, on assignment and by refresh(), so they can go stale in
 * between. An object with an empty path serves as the end marker of a file array, and countFiles()
 * depends on it.
 */
#include "classlib/io/FileInfo.h"

#include "classlib/excp/IOException.h"
#include "platform/core/Files.h"

#include <vector>

namespace kolt::io {

namespace {

constexpr char16_t kSeparator = u'/';

}  // namespace

FileInfo::FileInfo() : path_(KString::fromUtf8(platform::files::absolutePath(u"./"))) {}

FileInfo::FileInfo(const char16_t* path)
{
    if (path == nullptr || *path == u'\0') {
        setEmpty();
        return;
    }
    // The resolution's own look at the file gives the attributes, as a
    // refresh right after it would.
    platform::files::FoundFile file = platform::files::findAbsolute(path);
    path_ = KString::fromUtf8(file.native);
    setAttributes(file.attributes);
}

FileInfo::FileInfo(const KString& path) : FileInfo(path.c_str()) {}

FileInfo::FileInfo(const platform::files::FoundFile& look)
{
    if (look.native.empty()) {
        setEmpty();
        return;
    }
    path_ = KString::fromUtf8(platform::files::fromWorkingFolder(look.native));
    setAttributes(look.attributes);
}

FileInfo& FileInfo::operator=(const FileInfo& other)
{
    if (&other != this) {
        path_ = other.path_;
    }
    // Runs on self-assignment too, and reads the disk again instead of copying the other object's
    // attributes.
    refresh();
    return *this;
}

void FileInfo::setEmpty()
{
    path_.clear();
    // The empty path counts as existing but not as a file, unlike a missing path, which
    // setAttributes() marks the other way round.
    exists_ = true;
    isFile_ = false;
    hidden_ = false;
    readOnly_ = false;
    size_ = 0;
}

void FileInfo::refresh()
{
    setAttributes(platform::files::attributesOf(getNativePath()));
}

void FileInfo::setAttributes(const std::optional<platform::files::FileAttributes>& attributes)
{
    exists_ = false;
    isFile_ = true;
    hidden_ = false;
    readOnly_ = false;
    size_ = 0;
    if (!attributes) {
        return;
    }
    exists_ = true;
    isFile_ = !attributes->isDirectory;
    hidden_ = attributes->hidden;
    readOnly_ = attributes->readOnly;
    // Only the low 32 bits of the size are kept.
    size_ = static_cast<uint32_t>(attributes->size & 0xFFFFFFFFu);
}

KString FileInfo::getName() const
{
    const size_t last = path_.find_last_of(kSeparator);
    // "/a/b" gives "b"; a path ending in the separator gives an empty name.
    return last == KString::npos ? path_ : KString(path_.substr(last + 1));
}

KString FileInfo::getParent() const
{
    const size_t last = path_.find_last_of(kSeparator);
    // A path that ends in the separator, such as "/", is its own parent; "/a/b" gives "/a".
    if (last == KString::npos || last + 1 == path_.size()) {
        return path_;
    }
    return KString(path_.substr(0, last));
}

std::unique_ptr<KString[]> FileInfo::listPaths() const
{
    // A missing path lists nothing rather than the folder it would be in.
    if (!exists_) {
        return nullptr;
    }
    // For a file, its siblings and the file's own folder are what gets listed.
    const KString folder = isFile_ ? getParent() : path_;
    std::vector<std::u16string> names;
    switch (platform::files::listFolder(folder, names)) {
    case platform::files::ListingStatus::cannotOpen:
        return nullptr;
    case platform::files::ListingStatus::brokeOff:
        // A listing that stops midway throws, so callers do not take a partial list for a full
        // one.
        throw excp::IOException();
    case platform::files::ListingStatus::listed:
        break;
    }
    // The extra last element stays empty and ends the list for countFiles().
    auto paths = std::make_unique<KString[]>(names.size() + 1);
    for (size_t i = 0; i < names.size(); ++i) {
        KString entry = folder;
        // Avoids a doubled separator when the folder already ends in one, as "/" does.
        if (entry.empty() || entry.back() != kSeparator) {
            entry.push_back(kSeparator);
        }
        entry.append(KString(names[i]));
        paths[i] = std::move(entry);
    }
    return paths;
}

std::unique_ptr<FileInfo[]> FileInfo::listFiles() const
{
    std::unique_ptr<KString[]> paths = listPaths();
    // A null listing counts as zero, so the caller still gets an array holding just the end
    // marker.
    const int count = paths ? countFiles(paths.get()) : 0;
    auto files = std::make_unique<FileInfo[]>(static_cast<size_t>(count) + 1);
    for (int i = 0; i < count; ++i) {
        files[i].path_ = paths[i];
        files[i].refresh();
    }
    // Needed because a default-constructed FileInfo holds the working folder's path; without this,
    // countFiles() would run past the array.
    files[count].setEmpty();
    return files;
}

int FileInfo::countFiles(const FileInfo* files)
{
    int count = 0;
    // Null counts as zero; a non-null array must have an element with an empty path.
    while (files != nullptr && !files[count].getPath().empty()) {
        ++count;
    }
    return count;
}

int FileInfo::countFiles(const KString* paths)
{
    int count = 0;
    while (paths != nullptr && !paths[count].empty()) {
        ++count;
    }
    return count;
}

bool FileInfo::createNewFile()
{
    return platform::files::createEmptyFile(getNativePath());
}

}  // namespace kolt::io
