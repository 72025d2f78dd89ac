#pragma once
#include "classlib/util/KString.h"
#include "platform/gfx/PixelBuffer.h"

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
// file is decoded anew once nobody holds it (beyond the last few decoded),
// or when it changed on disk.
class PictureCache {
public:
    using Pixels = std::shared_ptr<const platform::gfx::PixelBuffer>;
    using Decoder = std::function<platform::gfx::PixelBuffer()>;

    // What the pixels are made for: the two loaders lay them out apart.
    enum class Use { Texture, Surface };

    // The pixels of the picture at `path` as `decode` makes them, shared
    // with the holders of an earlier read of the unchanged file. Whatever
    // `decode` raises reaches the caller, and nothing is kept.
    static Pixels get(const KString& path, Use use, uint32_t colourKey, const Decoder& decode);

    // The native paths of the files decoded since the last reset, once each
    // in the order of their first decode, and how many decodes ran.
    static std::vector<std::string> decodedFiles();
    static int decodeCount();
    static void resetCounts();
};

}  // namespace kolt::dxt::material
