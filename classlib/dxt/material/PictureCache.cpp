#include "classlib/dxt/material/PictureCache.h"

#include "platform/core/Files.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>

namespace kolt::dxt::material {

namespace {

// A file as it was when its pixels were decoded: a change on disk (size or
// time) makes it another file.
struct FileKey {
    std::string path;
    int use = 0;
    uintmax_t size = 0;
    int64_t modified = 0;

    bool operator<(const FileKey& other) const
    {
        return std::tie(path, use, size, modified) < std::tie(other.path, other.use, other.size, other.modified);
    }
};

struct Key {
    FileKey file;
    uint32_t colourKey = 0;

    bool operator<(const Key& other) const
    {
        return std::tie(file, colourKey) < std::tie(other.file, other.colourKey);
    }
};

using Picture = std::shared_ptr<const platform::gfx::Image>;

// The last decoded picture stays alive even with no holder: a loader that
// reads a file twice in a row (the see-through probe, then the read with its
// colour) decodes it once. More would only hold whole pictures at the
// stage's peak: a probe of a file still held needs no decode at all.
constexpr size_t kRecent = 1;

// Laid-out pixels with the top-left pixel of their decode, which the
// colour key may have cleared in the pixels themselves.
struct Entry {
    std::weak_ptr<const platform::gfx::PixelBuffer> pixels;
    uint32_t topLeft = 0;

    bool expired() const { return pixels.expired(); }
};

struct Store {
    std::mutex mutex;
    std::map<Key, Entry> entries;
    std::map<FileKey, std::weak_ptr<const platform::gfx::Image>> pictures;
    std::deque<Picture> recent;
    std::vector<std::string> decodedFiles;
    std::set<std::string> seen;
    int decodes = 0;
};

Store& store()
{
    static Store instance;
    return instance;
}

FileKey fileKeyOf(const KString& path, PictureCache::Use use)
{
    FileKey key;
    // The absolute path a FileInfo would hold, without the look at the file
    // it would take: the attributes below are the one look the key needs.
    const std::u16string_view written(path.c_str());
    key.path = written.empty() ? std::string() : platform::files::absolutePath(written);
    key.use = static_cast<int>(use);
    if (const auto attributes = platform::files::attributesOf(key.path)) {
        key.size = attributes->size;
        key.modified = attributes->modifiedNs;
    }
    return key;
}

// Entries nobody holds any more go as new ones come.
template <typename Map>
void sweep(Map& map)
{
    for (auto it = map.begin(); it != map.end();) {
        it = it->second.expired() ? map.erase(it) : std::next(it);
    }
}

// The top-left pixel of the file's decode while a decode or a read of it
// (any colour key) is alive. Called with the store locked.
std::optional<uint32_t> knownTopLeft(Store& s, const FileKey& file)
{
    if (const auto found = s.pictures.find(file); found != s.pictures.end()) {
        if (const Picture alive = found->second.lock(); alive && !alive->empty()) {
            return alive->pixels.front();
        }
    }
    for (auto it = s.entries.lower_bound(Key{file, 0}); it != s.entries.end() && !(file < it->first.file); ++it) {
        if (!it->second.expired()) {
            return it->second.topLeft;
        }
    }
    return std::nullopt;
}

// The decoded picture of the file: the recent one when there is one.
Picture pictureOf(Store& s, const FileKey& file, const PictureCache::Decoder& decode)
{
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (const auto found = s.pictures.find(file); found != s.pictures.end()) {
            if (Picture alive = found->second.lock()) {
                return alive;
            }
        }
    }
    // Decoded outside the lock: another thread may decode the same file
    // meanwhile, and the later one is kept.
    auto picture = std::make_shared<const platform::gfx::Image>(decode());
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.decodes;
    if (s.seen.insert(file.path).second) {
        s.decodedFiles.push_back(file.path);
    }
    sweep(s.pictures);
    s.pictures[file] = picture;
    s.recent.push_back(picture);
    if (s.recent.size() > kRecent) {
        s.recent.pop_front();
    }
    return picture;
}

}  // namespace

PictureCache::Pixels PictureCache::get(const KString& path, Use use, uint32_t colourKey, const Decoder& decode,
                                       const Layout& layout)
{
    const Key key{fileKeyOf(path, use), colourKey};
    Store& s = store();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (const auto found = s.entries.find(key); found != s.entries.end()) {
            if (Pixels alive = found->second.pixels.lock()) {
                return alive;
            }
        }
    }
    const Picture picture = pictureOf(s, key.file, decode);
    auto pixels = std::make_shared<const platform::gfx::PixelBuffer>(layout(*picture));
    std::lock_guard<std::mutex> lock(s.mutex);
    sweep(s.entries);
    s.entries[key] = Entry{pixels, picture->empty() ? 0u : picture->pixels.front()};
    return pixels;
}

PictureCache::Pixels PictureCache::topLeft(const KString& path, Use use, const Decoder& decode, const Layout& layout)
{
    const FileKey file = fileKeyOf(path, use);
    Store& s = store();
    std::optional<uint32_t> pixel;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        pixel = knownTopLeft(s, file);
    }
    if (!pixel) {
        const Picture picture = pictureOf(s, file, decode);
        if (picture->empty()) {
            return std::make_shared<const platform::gfx::PixelBuffer>(layout(*picture));
        }
        pixel = picture->pixels.front();
    }
    return std::make_shared<const platform::gfx::PixelBuffer>(layout(platform::gfx::Image(1, 1, *pixel)));
}

std::vector<std::string> PictureCache::decodedFiles()
{
    std::lock_guard<std::mutex> lock(store().mutex);
    return store().decodedFiles;
}

int PictureCache::decodeCount()
{
    std::lock_guard<std::mutex> lock(store().mutex);
    return store().decodes;
}

void PictureCache::resetCounts()
{
    std::lock_guard<std::mutex> lock(store().mutex);
    store().decodes = 0;
    store().decodedFiles.clear();
    store().seen.clear();
}

}  // namespace kolt::dxt::material
