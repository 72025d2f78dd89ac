/*
 * Replays one-texel-wide or one-texel-high sprite draws from the runs an earlier identical draw
 * recorded. A draw looks for an entry with the same key and texels; a hit blends its runs under
 * the new colour, a miss draws normally while recording and keeps the result if it is complete.
 * The frame counter stamps entries on use, and endFrame() and slot() go by those stamps to drop or
 * reuse them.
 */
#include "platform/gfx/SpriteFillCache.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace platform::gfx {

SpritePath SpriteFillCache::draw(const PixelBuffer& source, Rect cell, PixelBuffer& target,
                                 const SpriteTransform& transform, uint32_t colour)
{
    const Rect read = Rasterizer::clampedCell(source, cell);
    const bool oneAcross = !read.empty() && (read.width() == 1 || read.height() == 1);
    // At alpha 0 nothing is drawn, and so nothing learnt of the runs.
    if (!oneAcross || read.width() * read.height() > kMaxTexels || (colour >> 24) == 0) {
        // A 1 x 1024 cell can still be kept; a 1 x 1025 one always comes here.
        return Rasterizer::drawSprite(source, cell, target, transform, colour);
    }
    const Key key = keyOf(read, target, transform);
    const uint64_t hash = hashOf(key);
    if (Entry* kept = find(key, hash, source, read)) {
        kept->lastUsed = frame_;
        apply(*kept, target, colour);
        // Only draws that took this path are ever kept, so a hit reports the same path as the
        // first draw.
        return SpritePath::Affine;
    }
    recording_.clear();
    const SpritePath path = Rasterizer::drawSprite(source, cell, target, transform, colour,
                                                   QuadKernel::WideSpansAvx512, &recording_);
    // A 1025th run clears `whole`: the pixels are drawn all the same, but nothing is kept.
    if (path == SpritePath::Affine && recording_.whole) {
        Entry& entry = slot();
        entry.key = key;
        entry.hash = hash;
        entry.texels.clear();
        for (int y = read.top; y < read.bottom; ++y) {
            const uint32_t* row = source.row(y);
            entry.texels.insert(entry.texels.end(), row + read.left, row + read.right);
        }
        // The entry's old runs land in recording_, which is cleared before it next records, so
        // their storage can be reused.
        std::swap(entry.fills, recording_);
        entry.lastUsed = frame_;
    }
    return path;
}

void SpriteFillCache::endFrame()
{
    ++frame_;
    // An entry last drawn in frame 10 stays while frame_ is 130 and goes when it reaches 131.
    std::erase_if(entries_, [this](const Entry& entry) { return frame_ - entry.lastUsed > kIdleFrames; });
}

SpriteFillCache::Key SpriteFillCache::keyOf(Rect cell, const PixelBuffer& target, const SpriteTransform& transform)
{
    Key key;
    // Compared as bits, 0.0 and -0.0 make different keys; that costs a fresh draw, never a wrong
    // one.
    key.transform = {std::bit_cast<uint32_t>(transform.scaleX),     std::bit_cast<uint32_t>(transform.scaleY),
                     std::bit_cast<uint32_t>(transform.centreX),    std::bit_cast<uint32_t>(transform.centreY),
                     std::bit_cast<uint32_t>(transform.rotation),   std::bit_cast<uint32_t>(transform.translateX),
                     std::bit_cast<uint32_t>(transform.translateY)};
    key.cellWidth = cell.width();
    key.cellHeight = cell.height();
    key.targetWidth = target.width();
    key.targetHeight = target.height();
    return key;
}

uint64_t SpriteFillCache::hashOf(const Key& key)
{
    uint64_t hash = 0x9E3779B97F4A7C15ull;
    const auto mix = [&hash](uint32_t value) {
        hash = (hash ^ value) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
    };
    for (const uint32_t bits : key.transform) {
        mix(bits);
    }
    // The shift binds before the xor: a 1 x 300 cell mixes in 65536 ^ 300 = 65836.
    mix(static_cast<uint32_t>(key.cellWidth) << 16 ^ static_cast<uint32_t>(key.cellHeight));
    mix(static_cast<uint32_t>(key.targetWidth) << 16 ^ static_cast<uint32_t>(key.targetHeight));
    return hash;
}

bool SpriteFillCache::sameTexels(const std::vector<uint32_t>& texels, const PixelBuffer& source, Rect cell)
{
    // Texel by texel down the rows: a bar's cell is one texel a row.
    const size_t pitch = static_cast<size_t>(source.pitch()) / sizeof(uint32_t);
    const uint32_t* row = source.row(cell.top) + cell.left;
    const uint32_t* kept = texels.data();
    for (int y = cell.top; y < cell.bottom; ++y, row += pitch) {
        for (int x = 0; x < cell.width(); ++x) {
            if (row[x] != *kept++) {
                return false;
            }
        }
    }
    return true;
}

SpriteFillCache::Entry* SpriteFillCache::find(const Key& key, uint64_t hash, const PixelBuffer& source, Rect cell)
{
    for (Entry& entry : entries_) {
        // The hash rejects cheaply, and a collision is caught by the key. The key must match
        // before the texels are compared, since its cell size guarantees that the kept copy is
        // long enough to read.
        if (entry.hash == hash && entry.key == key && sameTexels(entry.texels, source, cell)) {
            return &entry;
        }
    }
    return nullptr;
}

SpriteFillCache::Entry& SpriteFillCache::slot()
{
    if (entries_.size() < kMaxEntries) {
        // May move the other entries, so no Entry pointer or reference from before this call may
        // be used after it.
        return entries_.emplace_back();
    }
    // The entry comes back with its old contents, so the caller must replace every field.
    return *std::min_element(entries_.begin(), entries_.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
}

void SpriteFillCache::apply(const Entry& entry, PixelBuffer& target, uint32_t colour) const
{
    // The target's size is part of the key, so the recorded rows and columns fit this target too.
    for (const SpriteFills::Run& run : entry.fills.runs) {
        Rasterizer::blendSpan(target.row(run.y) + run.x, run.count, run.texel, colour);
    }
}

}  // namespace platform::gfx
