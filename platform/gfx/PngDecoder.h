#pragma once
#include "platform/gfx/Image.h"

#include <cstdint>
#include <optional>
#include <span>

namespace platform::gfx {

// Decodes a whole PNG file held in memory into ARGB8888 with libpng. Every
// colour type and depth is taken: palettes and grey expand to RGB, a tRNS
// chunk becomes alpha, 16-bit samples keep their high byte, pictures without
// alpha come out opaque; gamma and colour profiles are not applied, and the
// chunks other than IHDR, PLTE, tRNS, IDAT and IEND are skipped. The file
// must be whole up to its IEND chunk: a file that ends early, a damaged
// critical chunk or compressed stream, or a side above `maxSide` gives
// nullopt. A damaged ancillary chunk is dropped and the picture still loads.
std::optional<Image> decodePng(std::span<const uint8_t> file, int32_t maxSide);

}  // namespace platform::gfx
