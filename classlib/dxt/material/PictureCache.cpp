#include "classlib/dxt/material/PictureCache.h"

#include "classlib/dxt/material/PictureLookScope.h"
#include "platform/core/Files.h"

#include <algorithm>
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
// time) makes it another file. A file that is there is known by its device
// and inode (the path it was named by is no part of it: a relative one
// needs no look at the working folder); one that is not, by its absolute
// path.
struct FileKey {
    uint64_t device = 0;
    uint64_t inode = 0;
    std::string path;
    int use = 0;
    uintmax_t size = 0;
    int64_t modified = 0;

    bool operator<(const FileKey& other) const
    {
        return std::tie(inode, device, size, modified, use, path) <
               std::tie(other.inode, other.device, other.size, other.modified, other.use, other.path);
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

// A decode of a file: its picture, the picture's top-left pixel as decoded
// (before any key), and whether the decode keyed the picture with that
// colour (the see-through probe's decode, for the read that follows).
struct Decoded {
    platform::gfx::Image image;
    uint32_t topLeft = 0;
    bool keyed = false;

    bool empty() const { return image.empty(); }
};

using Picture = std::shared_ptr<Decoded>;

Picture decodedAsIs(platform::gfx::Image&& image)
{
    auto picture = std::make_shared<Decoded>();
    picture->topLeft = image.empty() ? 0u : image.pixels.front();
    picture->image = std::move(image);
    return picture;
}

// Whether a decode serves a read with `colourKey` (none: a look at its top
// left only): a keyed one only the read with its own colour as the key.
bool serves(const Decoded& picture, std::optional<uint32_t> colourKey)
{
    return !picture.keyed || !colourKey || *colourKey == picture.topLeft;
}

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
    std::map<FileKey, std::weak_ptr<Decoded>> pictures;
    std::deque<Picture> recent;
    size_t entriesDue = 0;
    size_t picturesDue = 0;
    std::vector<std::string> decodedFiles;
    std::set<std::string> seen;
    int decodes = 0;
};

Store& store()
{
    static Store instance;
    return instance;
}

FileKey fileKeyOf(const KString& path, const PictureCache::Found& found, PictureCache::Use use)
{
    FileKey key;
    key.use = static_cast<int>(use);
    const std::u16string_view written(path.c_str());
    if (written.empty()) {
        return key;
    }
    if (const auto& attributes = found.attributes) {
        key.device = attributes->device;
        key.inode = attributes->inode;
        key.size = attributes->size;
        key.modified = attributes->modifiedNs;
    } else {
        key.path = platform::files::absolutePath(written);
    }
    return key;
}

// The name a decode of the file is listed under: its absolute path.
std::string decodedName(const KString& path, const PictureCache::Found& found)
{
    if (path.empty()) {
        return std::string();
    }
    return found.attributes ? platform::files::fromWorkingFolder(found.native)
                            : platform::files::absolutePath(path.c_str());
}

template <typename Map>
void removeExpired(Map& map, size_t& due)
{
    for (auto it = map.begin(); it != map.end();) {
        it = it->second.expired() ? map.erase(it) : std::next(it);
    }
    due = std::max<size_t>(64, 2 * map.size());
}

// Entries nobody holds any more go as new ones come, in one pass each time
// the map has grown to twice what the last pass left (a pass at every new
// entry made a stage's load quadratic in its pictures).
template <typename Map>
void sweep(Map& map, size_t& due)
{
    if (map.size() >= due) {
        removeExpired(map, due);
    }
}

// The top-left pixel of the file's decode while a decode or a read of it
// (any colour key) is alive. Called with the store locked.
std::optional<uint32_t> knownTopLeft(Store& s, const FileKey& file)
{
    if (const auto found = s.pictures.find(file); found != s.pictures.end()) {
        if (const Picture alive = found->second.lock(); alive && !alive->empty()) {
            return alive->topLeft;
        }
    }
    for (auto it = s.entries.lower_bound(Key{file, 0}); it != s.entries.end() && !(file < it->first.file); ++it) {
        if (!it->second.expired()) {
            return it->second.topLeft;
        }
    }
    return std::nullopt;
}

// The pixels of a texture read without a colour key, which are the
// picture as decoded, as a picture again. Called with the store locked.
Picture pictureOfPlainTexture(Store& s, const FileKey& file)
{
    if (file.use != static_cast<int>(PictureCache::Use::Texture)) {
        return nullptr;
    }
    const auto found = s.entries.find(Key{file, 0});
    const PictureCache::Pixels plain = found != s.entries.end() ? found->second.pixels.lock() : nullptr;
    if (!plain) {
        return nullptr;
    }
    platform::gfx::Image picture;
    picture.width = plain->width();
    picture.height = plain->height();
    picture.pixels.reserve(static_cast<size_t>(plain->width()) * static_cast<size_t>(plain->height()));
    for (int y = 0; y < plain->height(); ++y) {
        picture.pixels.insert(picture.pixels.end(), plain->row(y), plain->row(y) + plain->width());
    }
    return decodedAsIs(std::move(picture));
}

// Kept among the recent pictures and under its file. Called with the
// store locked.
void keep(Store& s, const FileKey& file, const Picture& picture)
{
    sweep(s.pictures, s.picturesDue);
    s.pictures[file] = picture;
    s.recent.push_back(picture);
    if (s.recent.size() > kRecent) {
        s.recent.pop_front();
    }
}

// The decoded picture of the file for a read with `colourKey` (none: the
// see-through probe): the recent one when there is one that serves it, or
// the pixels of a plain texture of it that is still held; else a decode,
// keyed by `keyedDecode` when there is one.
Picture pictureOf(Store& s, const KString& path, const PictureCache::Found& found, const FileKey& file,
                  const PictureCache::Decoder& decode, const PictureCache::KeyedDecoder* keyedDecode,
                  std::optional<uint32_t> colourKey)
{
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (const auto found = s.pictures.find(file); found != s.pictures.end()) {
            if (Picture alive = found->second.lock(); alive && serves(*alive, colourKey)) {
                return alive;
            }
        }
        if (Picture again = pictureOfPlainTexture(s, file)) {
            keep(s, file, again);
            return again;
        }
    }
    // Decoded outside the lock: another thread may decode the same file
    // meanwhile, and the later one is kept.
    Picture picture;
    if (keyedDecode != nullptr) {
        picture = std::make_shared<Decoded>();
        uint32_t seeThrough = 0;
        picture->image = (*keyedDecode)(seeThrough);
        picture->topLeft = seeThrough;
        // A colour of 0 keys nothing: the picture is as decoded.
        picture->keyed = seeThrough != 0;
    } else {
        picture = decodedAsIs(decode());
    }
    std::string name = decodedName(path, found);
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.decodes;
    if (s.seen.insert(name).second) {
        s.decodedFiles.push_back(std::move(name));
    }
    keep(s, file, picture);
    return picture;
}

// The picture for a layout: taken over when nobody but the store holds it
// (it is not kept any longer: a plain texture of it stands in for it),
// copied otherwise.
Decoded handOver(Store& s, const FileKey& file, Picture picture)
{
    std::unique_lock<std::mutex> lock(s.mutex);
    const auto recent = std::find(s.recent.begin(), s.recent.end(), picture);
    if (picture.use_count() != 1 + (recent != s.recent.end() ? 1 : 0)) {
        lock.unlock();
        return *picture;
    }
    if (recent != s.recent.end()) {
        s.recent.erase(recent);
    }
    s.pictures.erase(file);
    lock.unlock();
    return std::move(*picture);
}

}  // namespace

PictureCache::Found PictureCache::find(const KString& path)
{
    // The empty path names no file, yet FileInfo has it as there.
    if (path.empty()) {
        Found found;
        found.attributes = platform::files::FileAttributes{};
        return found;
    }
    // Within a stage's load one look at a file serves every read of it.
    return PictureLookScope::find(path.c_str(), &platform::files::findFile);
}

PictureCache::Pixels PictureCache::get(const KString& path, Use use, uint32_t colourKey, const Decoder& decode,
                                       const Layout& layout)
{
    return get(path, find(path), use, colourKey, decode, layout);
}

PictureCache::Pixels PictureCache::topLeft(const KString& path, Use use, const Decoder& decode, const Layout& layout)
{
    return topLeft(path, find(path), use, decode, layout);
}

PictureCache::Pixels PictureCache::topLeft(const KString& path, const Found& found, Use use, const Decoder& decode,
                                           const Layout& layout)
{
    return topLeft(path, found, use, decode, KeyedDecoder(), layout);
}

PictureCache::Pixels PictureCache::get(const KString& path, const Found& found, Use use, uint32_t colourKey,
                                       const Decoder& decode, const Layout& layout)
{
    const Key key{fileKeyOf(path, found, use), colourKey};
    Store& s = store();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (const auto found = s.entries.find(key); found != s.entries.end()) {
            if (Pixels alive = found->second.pixels.lock()) {
                return alive;
            }
        }
    }
    Picture picture = pictureOf(s, path, found, key.file, decode, nullptr, colourKey);
    const uint32_t topLeft = picture->topLeft;
    Decoded decoded = handOver(s, key.file, std::move(picture));
    // A keyed decode serves only this key (see serves): it is keyed already.
    auto pixels = std::make_shared<const platform::gfx::PixelBuffer>(layout(std::move(decoded.image), decoded.keyed));
    std::lock_guard<std::mutex> lock(s.mutex);
    sweep(s.entries, s.entriesDue);
    s.entries[key] = Entry{pixels, topLeft};
    return pixels;
}

PictureCache::Pixels PictureCache::topLeft(const KString& path, const Found& found, Use use, const Decoder& decode,
                                           const KeyedDecoder& keyedDecode, const Layout& layout)
{
    const FileKey file = fileKeyOf(path, found, use);
    Store& s = store();
    std::optional<uint32_t> pixel;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        pixel = knownTopLeft(s, file);
    }
    if (!pixel) {
        const Picture picture =
            pictureOf(s, path, found, file, decode, keyedDecode ? &keyedDecode : nullptr, std::nullopt);
        if (picture->empty()) {
            return std::make_shared<const platform::gfx::PixelBuffer>(
                layout(platform::gfx::Image(picture->image), false));
        }
        pixel = picture->topLeft;
    }
    return std::make_shared<const platform::gfx::PixelBuffer>(layout(platform::gfx::Image(1, 1, *pixel), false));
}

void PictureCache::forgetUnheld()
{
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.recent.clear();
    removeExpired(s.pictures, s.picturesDue);
    removeExpired(s.entries, s.entriesDue);
}

size_t PictureCache::recordCount()
{
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.pictures.size() + s.entries.size() + s.recent.size();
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
