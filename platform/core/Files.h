#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::files {

// Game paths are written the way the data was laid out for a case-blind file
// system: "\" and "/" both separate (runs collapse, "/\" included), and
// scripts lower-case every name while the data keeps its capitals.

// The native path (UTF-8, relative paths stay relative to the working folder)
// of a game path. Each component is looked up in its folder: the exact
// spelling first, then a case-blind match (ties broken by listing order).
// From the first component that does not exist on, the rest is kept as
// written, so a file about to be created gets its path too.
std::string resolvePath(std::u16string_view gamePath);

// The order folder listings come in: UTF-16 code units after mapping a-z to
// A-Z (so "_" sorts after the letters). Negative, zero or positive.
int compareListingOrder(std::u16string_view a, std::u16string_view b);

// The names in a folder (not "." and ".."), files and folders alike, in
// listing order; nullopt when the folder cannot be read.
std::optional<std::vector<std::u16string>> listFolder(std::u16string_view gamePath);

// The same listing, telling a folder that cannot be opened from one whose
// enumeration broke off part way (the names read so far are kept).
enum class ListingStatus { listed, cannotOpen, brokeOff };
ListingStatus listFolder(std::u16string_view gamePath, std::vector<std::u16string>& names);

// The absolute native form of a game path, for naming a file in messages and
// opening it: resolved as resolvePath does, taken from the working folder when
// relative, "." and ".." folded away, no trailing "/" (except the root).
std::string absolutePath(std::u16string_view gamePath);

// What the file system says about a native path. Hidden means a name that
// starts with "."; read-only means no write permission bit is set.
struct FileAttributes {
    bool isDirectory = false;
    bool hidden = false;
    bool readOnly = false;
    uint64_t size = 0;
    int64_t modifiedNs = 0;  // last modification, nanoseconds since the epoch
    // Which file it is on which device: two paths to one file (links) share
    // them, and a file made anew in place of another gets another inode.
    uint64_t device = 0;
    uint64_t inode = 0;
};
std::optional<FileAttributes> attributesOf(const std::string& native);

// A game path resolved and looked at in one go: the attributes come from
// the look the resolution took, not from a second one.
struct FoundFile {
    std::string native;
    std::optional<FileAttributes> attributes;  // none when nothing is there
};
// absolutePath's native path with the attributes of what it names.
FoundFile findAbsolute(std::u16string_view gamePath);
// The same file without a look at the working folder where none is needed:
// a relative path with no "." or ".." part stays relative (it names what the
// absolute path would); any other path is made absolute.
FoundFile findFile(std::u16string_view gamePath);
// A native path that findFile left relative, put after the working folder
// (as absolutePath names the same file); an absolute one as it is.
std::string fromWorkingFolder(const std::string& native);

// What openRegularFile found at a native path.
enum class OpenStatus {
    opened,
    missing,     // nothing by that name, or a part of the path is no folder
    folder,      // a folder, not a file
    notRegular,  // a FIFO, device or socket: no data file, and nothing to wait on
    failed,      // a file the system would not open (permissions, no descriptors left)
};
struct OpenedFile {
    OpenStatus status = OpenStatus::failed;
    int fd = -1;        // the caller's to close; -1 unless opened
    uint64_t size = 0;  // the file's size when it was opened
};
// Opens a native path for reading only when it names a regular file. A FIFO
// with no writer or a device would block an ordinary open (and a read) for
// ever, so the open does not wait, the type is checked on the descriptor it
// gave (nothing can be swapped in between), and only a regular file's
// descriptor is handed over, reading blocking as usual and closed on exec.
OpenedFile openRegularFile(const std::string& native);

// Creates the file or truncates it to 0 bytes; false when that fails.
bool createEmptyFile(const std::string& native);

}  // namespace platform::files
