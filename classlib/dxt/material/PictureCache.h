#pragma once
#include "classlib/util/KString.h"
#include "platform/core/Files.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/PixelBuffer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kolt::dxt::material {

// The pixels decoded from picture files, shared by every texture or surface
// read from the same file (with the same colour key) while any of them is
// alive: the layers and rooms of a stage that name one file decode it once.
// Holders only read the pixels; one that writes takes a copy of its own. A
// file is decoded anew once nobody holds it (beyond the last one decoded),
// or when it changed on disk.
class PictureCache {
public:
    using Pixels = std::shared_ptr<const platform::gfx::PixelBuffer>;
    // Reads and decodes the file.
    using Decoder = std::function<platform::gfx::Image()>;
    // Reads and decodes the file keyed with its own top-left pixel's colour,
    // which it gives in its argument: the see-through probe's decode, whose
    // read follows with that colour as its key.
    using KeyedDecoder = std::function<platform::gfx::Image(uint32_t& seeThrough)>;
    // Lays a decoded picture out for its holder (its colour key applied on
    // the way, unless `keyed` says its decode applied it already), taking its
    // pixels over where the layout allows: at most one copy after the
    // decode. For Use::Texture the layout without a colour key keeps the
    // pixels as decoded, so a read of the file with another key while that
    // texture is held lays them out again without a decode.
    using Layout = std::function<platform::gfx::PixelBuffer(platform::gfx::Image&&, bool keyed)>;

    // What the pixels are made for: the two loaders read files apart.
    enum class Use { Texture, Surface };

    // The look at a picture file that tells it from any other (which file,
    // its size and time): a loader takes it once, to see that the file is
    // there, and keys the cache with it. Attributes, as FileInfo's exists()
    // has them, exactly when FileInfo(path) says the file exists. Within a
    // PictureLookScope, the look the scope took at the path before.
    using Found = platform::files::FoundFile;
    static Found find(const KString& path);

    // The pixels of the picture at `path` with `colourKey`, shared with the
    // holders of an earlier read of the unchanged file. A file read with
    // another colour key just before is laid out again, not decoded again.
    // Whatever `decode` raises reaches the caller, and nothing is kept.
    // `found` is find(path) as the loader took it.
    static Pixels get(const KString& path, const Found& found, Use use, uint32_t colourKey, const Decoder& decode,
                      const Layout& layout);
    static Pixels get(const KString& path, Use use, uint32_t colourKey, const Decoder& decode, const Layout& layout);

    // For a look at the picture's top-left pixel only (the see-through
    // probe): that pixel as decoded, laid out as a picture of its own. While
    // any read of the unchanged file is alive (with any colour key) the file
    // is not decoded again; otherwise it is, and kept among the last few
    // decoded for the read that follows. An empty picture is laid out whole.
    static Pixels topLeft(const KString& path, const Found& found, Use use, const Decoder& decode,
                          const Layout& layout);
    static Pixels topLeft(const KString& path, Use use, const Decoder& decode, const Layout& layout);
    // The same, where a decode it needs is `keyedDecode`'s: the picture kept
    // for the read that follows is keyed already, and serves only a read
    // with its own top-left colour as the key (another key decodes afresh).
    static Pixels topLeft(const KString& path, const Found& found, Use use, const Decoder& decode,
                          const KeyedDecoder& keyedDecode, const Layout& layout);

    // Forgets every picture nobody holds: the records of reads released
    // since the last sweep and the decode kept for a read that follows.
    // Those records go by themselves as new ones come, but a process that
    // reads one unrelated file after another (a fuzz target) calls this
    // after each, so that nothing of one read outlives it.
    static void forgetUnheld();
    // How many records of pictures the cache keeps, held or not: decodes,
    // laid-out reads and the recent decode.
    static size_t recordCount();

    // The native paths of the files decoded since the last reset, once each
    // in the order of their first decode, and how many decodes ran.
    static std::vector<std::string> decodedFiles();
    static int decodeCount();
    static void resetCounts();
};

}  // namespace kolt::dxt::material
