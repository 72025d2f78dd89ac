/*
 * Turns paths as the game writes them, with either slash and any ASCII letter case, into paths as
 * spelled on disk, and lists, inspects and opens what they name. A lookup first tries the whole
 * path as written; only when that fails does it walk folder by folder, reading listings for a name
 * that differs in case alone. Where an absolute path is needed, or dot parts occur in a file
 * search, the working folder is put in front and the dots are folded as text before the lookup. No
 * results are kept between calls, so every answer reflects the disk at that moment.
 */
#include "platform/core/Files.h"

#include "platform/core/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace {

bool isSeparator(char16_t c)
{
    return c == u'\\' || c == u'/';
}

// Empty parts are dropped, so "/a//b" gives "a" and "b"; the leading slash is lost too, and the
// caller has to restore the root itself.
std::vector<std::u16string> components(std::u16string_view path)
{
    std::vector<std::u16string> parts;
    size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && isSeparator(path[i])) {
            ++i;
        }
        size_t start = i;
        while (i < path.size() && !isSeparator(path[i])) {
            ++i;
        }
        if (i > start) {
            parts.emplace_back(path.substr(start, i - start));
        }
    }
    return parts;
}

// stat follows links, so a link whose target is gone counts as absent.
bool exists(const std::string& native)
{
    struct stat info;
    return ::stat(native.c_str(), &info) == 0;
}

FileAttributes attributesFrom(const std::string& native, const struct stat& info)
{
    FileAttributes attributes;
    attributes.isDirectory = S_ISDIR(info.st_mode);
    const size_t slash = native.find_last_of('/');
    const std::string_view name =
        slash == std::string::npos ? std::string_view(native) : std::string_view(native).substr(slash + 1);
    attributes.hidden = !name.empty() && name.front() == '.' && name != "." && name != "..";
    // Read-only means that nobody has a write bit, which is not the same as this process being
    // unable to write.
    attributes.readOnly = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    attributes.size = attributes.isDirectory ? 0 : static_cast<uint64_t>(info.st_size);
    attributes.modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    attributes.device = static_cast<uint64_t>(info.st_dev);
    attributes.inode = static_cast<uint64_t>(info.st_ino);
    return attributes;
}

// When reading breaks off, the names read so far stay in `names`; the status alone tells a partial
// listing from a full one.
ListingStatus rawNames(const std::string& folder, std::vector<std::string>& names)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return ListingStatus::cannotOpen;
    }
    ListingStatus status = ListingStatus::listed;
    for (;;) {
        // readdir tells the end of the listing from an error only through errno.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            if (errno != 0) {
                status = ListingStatus::brokeOff;
            }
            break;
        }
        std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(std::move(name));
        }
    }
    ::closedir(dir);
    return status;
}

// A listing that broke off is dropped as a whole, so a name is never chosen from part of a folder.
std::optional<std::vector<std::string>> rawNames(const std::string& folder)
{
    std::vector<std::string> names;
    if (rawNames(folder, names) != ListingStatus::listed) {
        return std::nullopt;
    }
    return names;
}

std::string workingFolder()
{
    std::string buffer(256, '\0');
    // ERANGE means the path did not fit, so the buffer doubles (256, 512, ...) until it does; any
    // other error falls back to the root.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return "/";
        }
        buffer.resize(buffer.size() * 2);
    }
    // Cuts the padding after the terminator, which would otherwise become part of every path built
    // on this one.
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return buffer;
}

// "/a/./b/../c/" -> "/a/c", either separator, the way the system the data
// was made for folds a path before it looks at the disk. One pass, as every
// picture a stage reads comes this way.
std::u16string foldDots(std::u16string_view path)
{
    // The result starts with a slash whatever the input, so a relative path must have its folder
    // put in front first. Folding is purely textual: "/link/.." gives "/" even where the link
    // leads elsewhere.
    std::u16string folded;
    folded.reserve(path.size() + 1);
    size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && isSeparator(path[i])) {
            ++i;
        }
        const size_t start = i;
        while (i < path.size() && !isSeparator(path[i])) {
            ++i;
        }
        const std::u16string_view part = path.substr(start, i - start);
        if (part.empty() || part == u".") {
            continue;
        }
        if (part == u"..") {
            // Drops the last part: "/a/b" loses everything from its second slash and leaves "/a".
            // With nothing left to drop the text stays empty, so ".." at the root remains at the
            // root.
            const size_t slash = folded.find_last_of(u'/');
            folded.erase(slash == std::u16string::npos ? 0 : slash);
            continue;
        }
        folded += u'/';
        folded += part;
    }
    return folded.empty() ? u"/" : folded;
}

std::string join(const std::string& folder, const std::string& name)
{
    // An empty folder stands for the working folder; adding a slash here would turn a relative
    // name into one under the root.
    if (folder.empty()) {
        return name;
    }
    if (folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

// The on-disk spelling of `wanted` inside `folder`, if any.
std::optional<std::string> findComponent(const std::string& folder, const std::u16string& wanted)
{
    const std::string exact = toUtf8(wanted);
    // The exact spelling wins over any variant in case and saves reading the folder. Dot parts
    // pass through as they are, since rawNames leaves them out and a search would never find them.
    if (wanted == u"." || wanted == u".." || exists(join(folder, exact))) {
        return exact;
    }
    auto names = rawNames(folder);
    if (!names) {
        return std::nullopt;
    }
    const std::u16string folded = asciiLower(wanted);
    std::optional<std::string> best;
    std::u16string bestWide;
    for (const std::string& name : *names) {
        std::u16string wide = fromUtf8(name);
        if (asciiLower(wide) != folded) {
            continue;
        }
        // Several names may differ only in case, and readdir gives them in no fixed order. Picking
        // the smallest keeps the answer stable: for "Readme" with "readme" and "README" on disk,
        // the tie falls to code units and "README" is taken.
        if (!best || compareListingOrder(wide, bestWide) < 0 ||
            (compareListingOrder(wide, bestWide) == 0 && wide < bestWide)) {
            best = name;
            bestWide = std::move(wide);
        }
    }
    return best;
}

// The path as written, separators made native and runs collapsed.
std::string asWritten(std::u16string_view gamePath)
{
    std::u16string written = (!gamePath.empty() && gamePath.front() == u'/') ? u"/" : u"";
    written.reserve(gamePath.size());
    size_t i = 0;
    while (i < gamePath.size()) {
        while (i < gamePath.size() && isSeparator(gamePath[i])) {
            ++i;
        }
        const size_t start = i;
        while (i < gamePath.size() && !isSeparator(gamePath[i])) {
            ++i;
        }
        if (i == start) {
            continue;
        }
        // The slash is added only before a further part, so "a\\b//c/" becomes "a/b/c" without a
        // trailing one, and a leading "/" is not doubled.
        if (!written.empty() && written.back() != u'/') {
            written += u'/';
        }
        written += gamePath.substr(start, i - start);
    }
    // Separators are no part of any character, so the whole converts as
    // its parts would.
    return toUtf8(written);
}

}  // namespace

// Letters compare as upper case, which places "_" after them: "a_b" sorts behind "aBb". Names
// differing only in ASCII case give 0, so callers that need a strict order must break the tie
// themselves.
int compareListingOrder(std::u16string_view a, std::u16string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char16_t x = asciiToUpper(a[i]);
        const char16_t y = asciiToUpper(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

namespace {

// resolvePath's answer; `found` holds the look at it when the answer came
// from one (the path spelled as on disk).
std::string resolve(std::u16string_view gamePath, std::optional<FileAttributes>* found)
{
    // Most paths are spelled as on disk. When the whole path exists so does
    // every folder on its way, each under the exact spelling the walk below
    // would try first, so one look gives the walk's answer.
    if (std::string exact = asWritten(gamePath); !exact.empty()) {
        struct stat info;
        if (::stat(exact.c_str(), &info) == 0) {
            if (found != nullptr) {
                *found = attributesFrom(exact, info);
            }
            return exact;
        }
    }
    std::string native = (!gamePath.empty() && gamePath.front() == u'/') ? "/" : "";
    // Once a part is not found, the rest is taken as written without further searching. With only
    // "data" on disk, "Data/New/x.txt" becomes "data/New/x.txt", so a file to be created lands in
    // the existing folder.
    bool searching = true;
    for (const std::u16string& part : components(gamePath)) {
        // This `found` hides the parameter of the same name inside the loop; the attributes are
        // stored through the parameter only after the walk.
        std::optional<std::string> found = searching ? findComponent(native, part) : std::nullopt;
        if (!found) {
            searching = false;
            found = toUtf8(part);
        }
        native = join(native, *found);
    }
    native = native.empty() ? "." : native;
    if (found != nullptr) {
        *found = attributesOf(native);
    }
    return native;
}

// No "." or ".." part: the path names the same file whether or not the
// working folder is put before it.
bool plainRelative(std::u16string_view gamePath)
{
    // An empty path is refused as well, so findFile sends it the absolute way, where it becomes
    // the working folder.
    if (gamePath.empty() || isSeparator(gamePath.front())) {
        return false;
    }
    size_t i = 0;
    while (i < gamePath.size()) {
        const size_t start = i;
        while (i < gamePath.size() && !isSeparator(gamePath[i])) {
            ++i;
        }
        const std::u16string_view part = gamePath.substr(start, i - start);
        if (part == u"." || part == u"..") {
            return false;
        }
        // Steps over one separator; a run of them yields empty parts, which match neither dot
        // form.
        ++i;
    }
    return true;
}

std::u16string underWorkingFolder(std::u16string_view gamePath)
{
    std::u16string full(gamePath);
    if (full.empty() || !isSeparator(full.front())) {
        // The folder goes in front before folding so that ".." can climb out of it: under
        // "/home/game", "../x" becomes "/home/x".
        full = fromUtf8(workingFolder()) + u"/" + full;
    }
    return foldDots(full);
}

}  // namespace

// Gives a path even when nothing exists there, so a result is no proof of a file. Dot parts are
// left for the system to follow.
std::string resolvePath(std::u16string_view gamePath)
{
    return resolve(gamePath, nullptr);
}

ListingStatus listFolder(std::u16string_view gamePath, std::vector<std::u16string>& names)
{
    std::vector<std::string> raw;
    const ListingStatus status = rawNames(resolvePath(gamePath), raw);
    names.clear();
    names.reserve(raw.size());
    for (const std::string& name : raw) {
        // A name that is no UTF-8 would come back as another name, one no
        // file has; the game could never open it, so it is not listed.
        std::u16string converted = fromUtf8(name);
        if (toUtf8(converted) == name) {
            names.push_back(std::move(converted));
        }
    }
    std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
        int order = compareListingOrder(a, b);
        // Breaking ties by code unit makes the order total, so the listing does not depend on the
        // order readdir happened to use.
        return order != 0 ? order < 0 : a < b;
    });
    return status;
}

std::optional<std::vector<std::u16string>> listFolder(std::u16string_view gamePath)
{
    std::vector<std::u16string> names;
    if (listFolder(gamePath, names) != ListingStatus::listed) {
        return std::nullopt;
    }
    return names;
}

std::string absolutePath(std::u16string_view gamePath)
{
    return resolvePath(underWorkingFolder(gamePath));
}

FoundFile findAbsolute(std::u16string_view gamePath)
{
    FoundFile file;
    // One lookup fills both the path and its attributes, sparing the caller a second look at the
    // disk.
    file.native = resolve(underWorkingFolder(gamePath), &file.attributes);
    return file;
}

FoundFile findFile(std::u16string_view gamePath)
{
    // A plain relative path is looked up as it stands and its native path stays relative;
    // fromWorkingFolder can make it absolute later.
    if (!plainRelative(gamePath)) {
        return findAbsolute(gamePath);
    }
    FoundFile file;
    file.native = resolve(gamePath, &file.attributes);
    return file;
}

std::string fromWorkingFolder(const std::string& native)
{
    if (!native.empty() && native.front() == '/') {
        return native;
    }
    return join(workingFolder(), native);
}

// Every failure of stat gives no value, a folder that may not be searched as much as a missing
// file.
std::optional<FileAttributes> attributesOf(const std::string& native)
{
    struct stat info;
    if (native.empty() || ::stat(native.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return attributesFrom(native, info);
}

OpenedFile openRegularFile(const std::string& native)
{
    OpenedFile file;
    // Without O_NONBLOCK, opening a FIFO would wait for a writer; O_NOCTTY keeps a terminal from
    // becoming the controlling one. The type is then checked on the open descriptor, so it belongs
    // to the very file that will be read.
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || errno == ELOOP;
        file.status = missing ? OpenStatus::missing : OpenStatus::failed;
        return file;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        file.status = S_ISDIR(info.st_mode) ? OpenStatus::folder : OpenStatus::notRegular;
        return file;
    }
    // The flag served only the opening; it is cleared so that the caller gets an ordinary blocking
    // descriptor.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return file;
    }
    file.status = OpenStatus::opened;
    // The descriptor now belongs to the caller, who must close it; each failing path above has
    // closed its own.
    file.fd = fd;
    file.size = static_cast<uint64_t>(info.st_size);
    return file;
}

bool createEmptyFile(const std::string& native)
{
    // A file already there is emptied, not refused, and its contents are gone even if the close
    // then reports failure.
    const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    return ::close(fd) == 0;
}

}  // namespace platform::files
