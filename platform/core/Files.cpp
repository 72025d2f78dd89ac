#include "platform/core/Files.h"

#include "platform/core/TextCodec.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace platform::files {

namespace {

bool isSeparator(char16_t c)
{
    return c == u'\\' || c == u'/';
}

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

bool exists(const std::string& native)
{
    struct stat info;
    return ::stat(native.c_str(), &info) == 0;
}

std::optional<std::vector<std::string>> rawNames(const std::string& folder)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(std::move(name));
        }
    }
    ::closedir(dir);
    return names;
}

std::string join(const std::string& folder, const std::string& name)
{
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
        if (!best || compareListingOrder(wide, bestWide) < 0 ||
            (compareListingOrder(wide, bestWide) == 0 && wide < bestWide)) {
            best = name;
            bestWide = std::move(wide);
        }
    }
    return best;
}

}  // namespace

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

std::string resolvePath(std::u16string_view gamePath)
{
    std::string native = (!gamePath.empty() && gamePath.front() == u'/') ? "/" : "";
    bool searching = true;
    for (const std::u16string& part : components(gamePath)) {
        std::optional<std::string> found = searching ? findComponent(native, part) : std::nullopt;
        if (!found) {
            searching = false;
            found = toUtf8(part);
        }
        native = join(native, *found);
    }
    return native.empty() ? "." : native;
}

std::optional<std::vector<std::u16string>> listFolder(std::u16string_view gamePath)
{
    auto names = rawNames(resolvePath(gamePath));
    if (!names) {
        return std::nullopt;
    }
    std::vector<std::u16string> wide;
    wide.reserve(names->size());
    for (const std::string& name : *names) {
        wide.push_back(fromUtf8(name));
    }
    std::sort(wide.begin(), wide.end(), [](const std::u16string& a, const std::u16string& b) {
        int order = compareListingOrder(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return wide;
}

}  // namespace platform::files
