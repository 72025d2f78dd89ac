#pragma once
#include "platform/gfx/PixelBuffer.h"
#include "platform/gfx/Rasterizer.h"
#include "platform/gfx/SpriteFills.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gfx {

// Sprites one texel across drawn again and again in the same place (a
// gauge's bar, every frame at its length) are drawn from the runs their
// last draw filled, without finding a row's pixels or sampling again.
//
// Those runs follow from the cell's texels, its size, the transform and the
// target's size alone: the colour only weighs each run's texel as it is
// filled. So an entry is keyed on those and holds a copy of the cell's
// texels, which a draw compares with the cell it is given; a texture
// written since, or another one at the same address, is drawn anew.
class SpriteFillCache {
public:
    // The sprite draw Rasterizer::drawSprite makes, with the same pixels.
    SpritePath draw(const PixelBuffer& source, Rect cell, PixelBuffer& target, const SpriteTransform& transform,
                    uint32_t colour);
    // Called once a frame: entries unused for a while are dropped.
    void endFrame();

    size_t entries() const { return entries_.size(); }

    // Cells longer than this are not kept (the compare would cost more
    // than it saves).
    static constexpr int kMaxTexels = 1024;
    static constexpr size_t kMaxEntries = 32;
    // Entries not drawn in this many frames are dropped.
    static constexpr uint64_t kIdleFrames = 120;

private:
    struct Key {
        std::array<uint32_t, 7> transform{};  // the transform's bits
        int32_t cellWidth = 0, cellHeight = 0;
        int32_t targetWidth = 0, targetHeight = 0;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        uint64_t hash = 0;
        std::vector<uint32_t> texels;  // the cell's, row by row
        SpriteFills fills;
        uint64_t lastUsed = 0;
    };

    static Key keyOf(Rect cell, const PixelBuffer& target, const SpriteTransform& transform);
    static uint64_t hashOf(const Key& key);
    static bool sameTexels(const std::vector<uint32_t>& texels, const PixelBuffer& source, Rect cell);
    Entry* find(const Key& key, uint64_t hash, const PixelBuffer& source, Rect cell);
    // The entry a new draw is kept in: a free one, else the longest unused.
    Entry& slot();
    void apply(const Entry& entry, PixelBuffer& target, uint32_t colour) const;

    std::vector<Entry> entries_;
    SpriteFills recording_;  // a new draw's runs, until it is known to be kept
    uint64_t frame_ = 1;
};

}  // namespace platform::gfx
