#pragma once
#include "platform/gfx/PixelBuffer.h"
#include "platform/gfx/Rasterizer.h"
#include "platform/gfx/UnsetAllocator.h"
#include "platform/gfx/UprightQuadRows.h"
#include "platform/gfx/Vertex.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gfx {

// Additive and subtractive quads drawn again and again in the same shape
// (an effect's after-images, which grow and fade by the same steps each
// time, only at another place) are filtered once: the filtered texel of each
// pixel is kept, and each later draw mixes it in with a few operations a
// channel and no sampling.
//
// That gives the kernels' own pixels: the filtered texel t depends only on
// where the pixel lies against the corners (so on nothing that moves with
// the quad by whole pixels), and the pipelines read nothing else of the
// quad but its alpha a. An additive pixel becomes min(255, d + round(t a /
// 255)): at a = 255 it adds t itself, and adding t to black leaves t. A
// subtractive one becomes max(0, d (255 - t) - t a) / 255 rounded. The kept
// picture is the quad drawn additively at a = 255 by the span kernels into
// a clear buffer, which holds t with an alpha of 255 on every pixel the quad
// covers and 0 on the rest; a covered pixel whose t is black is only made
// opaque by either pipeline. At any other alpha each channel is weighed as
// the pipeline weighs it, so a quad fading out in place, and the same shape
// drawn additively and subtractively, draw from the same entry.
//
// Only pictures no one can write are kept (those shared through a
// std::shared_ptr<const PixelBuffer>, which a texture copies before its
// first write), and an entry holds a weak pointer to its picture, so one
// made at a freed picture's address never matches it.
class FilteredQuadCache {
public:
    // The quad drawn in `pipeline` from the kept picture, kept first if it
    // has been drawn in the same shape lately (an upright magnified one not
    // seen before is drawn a row at a time, not kept); false when the
    // caller must draw it (a pipeline other than Add and Subtract, not seen
    // before, not uniformly coloured, too large, or a triangle the span
    // kernels leave to the reference).
    bool draw(const std::shared_ptr<const PixelBuffer>& source, const std::array<Vertex, 4>& corners,
              Pipeline pipeline, PixelBuffer& target);
    // Called once a frame: entries unused for a while, and the oldest past
    // the memory allowed, are dropped.
    void endFrame();
    // Keeps `count` blocks of `pixels` pixels touched and ready for new
    // entries to be drawn in, so that entries of that size made while the
    // blocks last take no fresh pages (a new process's first such entries
    // would take a page fault every 4 KiB); an entry's block goes back to
    // them when the entry is dropped. The texels of entries drawn in a
    // quarter of a block or more that are kept apart from the rows they
    // were drawn in (an effect mostly black) are laid one after another in
    // blocks taken from them, at most `count` such blocks, each back when
    // the last entry laid in it goes. 0 gives them up.
    void keepReady(size_t count, size_t pixels);
    size_t readyBlocks() const { return ready_.size(); }
    // Blocks taken from the ready ones whose entries are not all gone.
    size_t sharedBlocks() const { return shared_.size(); }

    size_t entries() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }

    // Entries not drawn in this many frames are dropped.
    static constexpr uint64_t kIdleFrames = 120;
    // The most the kept pictures may hold.
    static constexpr size_t kMaxBytes = size_t{8} << 20;
    // Quads whose box is larger on either side are kept for the part the
    // target shows, when that is no larger. (Smaller ones are kept for the
    // part the target shows and a margin around it, and kept again for
    // more when drawn further in.)
    static constexpr int kMaxSide = 1024;

private:
    // A quad's shape: its picture and filter, the box kept, and its corners
    // in 1/256 pixel from the whole pixel where that box starts. (The
    // pipelines read no colour but the alpha, which the entry does not
    // depend on, and both filter alike.)
    struct Key {
        const PixelBuffer* source = nullptr;
        uint32_t linear = 0;
        int32_t width = 0, height = 0;  // the box kept
        std::array<int32_t, 4> x{}, y{};
        std::array<uint32_t, 4> u{}, v{};  // the texture coordinates' bits
        bool operator==(const Key&) const = default;
    };
    // A run of a row's pixels that adds something: [from, to), its texels
    // from `offset`.
    struct Busy {
        int from = 0, to = 0;
        size_t offset = 0;
    };
    // What a row adds: nothing outside [from, to); inside, the `count` busy
    // runs from `first`, the rest covered and adding only their opacity.
    struct Row {
        int from = 0, to = 0;
        uint32_t first = 0, count = 0;
    };
    // A block kept ready that the texels of new entries are laid in one
    // after another: the pictures of a help's bolt, each a new entry and
    // all held at once, take one block between them rather than a fresh
    // allocation each.
    struct SharedBlock {
        ImagePixels rows;  // laid up to its size, never past its capacity
        size_t holders = 0;
    };
    struct Entry {
        Key key;
        uint64_t hash = 0;
        std::weak_ptr<const PixelBuffer> source;
        bool drawable = false;  // false: the kernels leave it to the reference
        Rect kept;              // the part of the box kept, in the box's pixels
        int width = 0, height = 0;
        std::vector<Row> rows;
        std::vector<Busy> runs;
        // Filled whole right after sizing, or the drawn rows themselves.
        std::vector<uint32_t, UnsetAllocator<uint32_t>> texels;
        // Or laid in a shared block, `laidCount` of them from `laid`.
        SharedBlock* block = nullptr;
        uint32_t* laid = nullptr;
        size_t laidCount = 0;
        uint64_t lastUsed = 0;
        const uint32_t* texelData() const { return block != nullptr ? laid : texels.data(); }
        size_t bytes() const
        {
            return (texels.size() + laidCount) * sizeof(uint32_t) + rows.size() * sizeof(Row) +
                   runs.size() * sizeof(Busy);
        }
    };
    struct Sighting {
        uint64_t hash = 0;
        uint64_t frame = 0;
    };

    Entry* find(const Key& key, uint64_t hash);
    // A quad seen for the first time lately, drawn straight to the target
    // a row at a time when it is upright and magnified; false when the
    // caller must draw it.
    bool drawUpright(const PixelBuffer& source, const std::array<Vertex, 4>& corners, const QuadLayout& layout,
                     Pipeline pipeline, PixelBuffer& target);
    bool seenLately(uint64_t hash);
    // Filters the `kept` part of the box at `box` into the entry.
    void fill(Entry& entry, const PixelBuffer& source, const std::array<Vertex, 4>& corners, const QuadLayout& layout,
              Point box, Rect kept);
    // Clears the pixels of `drawn` neither triangle filled (covered_);
    // false when the triangles fill a pixel both.
    bool clearUncovered(PixelBuffer& drawn) const;
    // The drawn rows' lit runs kept in the entry; rows nearly all kept, in
    // a block of `capacity` pixels, are taken whole (`drawn` left empty).
    void keep(Entry& entry, PixelBuffer& drawn, size_t capacity);
    void apply(const Entry& entry, int left, int top, Pipeline pipeline, uint32_t alpha, PixelBuffer& target) const;
    // Rows of at least `pixels` for a new entry to be drawn in: the scratch
    // rows, or a block kept ready when they are too small.
    void prepareScratch(size_t pixels);
    // Where an entry's `count` texels, filtered in `drawn` pixels' rows,
    // are copied to: a shared block when it is drawn in a quarter of a
    // block or more and one has room, its own texels otherwise.
    uint32_t* layTexels(Entry& entry, size_t count, size_t drawn);
    SharedBlock* sharedBlockWithRoom(size_t count);
    // The entry's texels leave their shared block, which goes back with
    // the last of them.
    void leaveBlock(Entry& entry);
    // Rows an entry or the scratch gives up: kept ready while blocks are
    // wanted (the shared ones among them) and they are large enough, freed
    // otherwise.
    void giveBack(ImagePixels&& rows);
    void drop(Entry& entry);

    std::vector<std::unique_ptr<Entry>> entries_;
    ImagePixels scratch_;  // the rows a new entry is drawn in
    UprightQuadRows upright_;
    std::vector<QuadSpans::Covered> covered_;  // what each triangle filled of them
    std::vector<Sighting> sightings_;
    std::vector<ImagePixels> ready_;  // blocks kept ready (keepReady)
    std::vector<std::unique_ptr<SharedBlock>> shared_;
    size_t readyCount_ = 0, readyPixels_ = 0;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
};

}  // namespace platform::gfx
