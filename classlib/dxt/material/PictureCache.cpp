#include "classlib/dxt/material/PictureCache.h"

#include "classlib/io/FileInfo.h"

#include <filesystem>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <tuple>

namespace kolt::dxt::material {

namespace {

// A file as it was when its pixels were decoded: a change on disk (size or
// time) makes it another key.
struct Key {
    std::string path;
    int use = 0;
    uint32_t colourKey = 0;
    uintmax_t size = 0;
    int64_t modified = 0;

    bool operator<(const Key& other) const
    {
        return std::tie(path, use, colourKey, size, modified) <
               std::tie(other.path, other.use, other.colourKey, other.size, other.modified);
    }
};

// The last few decodes stay alive even with no holder: a loader that reads
// a file twice in a row (the see-through probe, then the read with its
// colour) decodes it once.
constexpr size_t kRecent = 4;

struct Store {
    std::mutex mutex;
    std::map<Key, std::weak_ptr<const platform::gfx::PixelBuffer>> entries;
    std::deque<PictureCache::Pixels> recent;
    std::vector<std::string> decodedFiles;
    std::set<std::string> seen;
    int decodes = 0;
};

Store& store()
{
    static Store instance;
    return instance;
}

Key keyOf(const KString& path, PictureCache::Use use, uint32_t colourKey)
{
    Key key;
    key.path = io::FileInfo(path).getNativePath();
    key.use = static_cast<int>(use);
    key.colourKey = colourKey;
    std::error_code error;
    key.size = std::filesystem::file_size(key.path, error);
    const auto time = std::filesystem::last_write_time(key.path, error);
    key.modified = error ? 0 : static_cast<int64_t>(time.time_since_epoch().count());
    return key;
}

}  // namespace

PictureCache::Pixels PictureCache::get(const KString& path, Use use, uint32_t colourKey, const Decoder& decode)
{
    const Key key = keyOf(path, use, colourKey);
    Store& s = store();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (const auto found = s.entries.find(key); found != s.entries.end()) {
            if (Pixels alive = found->second.lock()) {
                return alive;
            }
            s.entries.erase(found);
        }
    }
    // Decoded outside the lock: another thread may decode the same file
    // meanwhile, and the later one is kept.
    auto pixels = std::make_shared<const platform::gfx::PixelBuffer>(decode());
    std::lock_guard<std::mutex> lock(s.mutex);
    ++s.decodes;
    if (s.seen.insert(key.path).second) {
        s.decodedFiles.push_back(key.path);
    }
    // Entries of files nobody holds any more go as new ones come (the
    // oldest of the recent ones a step later, which is harmless).
    for (auto it = s.entries.begin(); it != s.entries.end();) {
        it = it->second.expired() ? s.entries.erase(it) : std::next(it);
    }
    s.entries[key] = pixels;
    s.recent.push_back(pixels);
    if (s.recent.size() > kRecent) {
        s.recent.pop_front();
    }
    return pixels;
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
