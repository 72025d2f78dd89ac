#pragma once
#include "platform/gfx/Image.h"

#include <cstdint>
#include <optional>
#include <span>

namespace platform::gfx {

// Decodes a whole Truevision TGA file held in memory into ARGB8888: colour
// mapped (8-bit indices into a map of 15, 16, 24 or 32 bits), true colour of
// 15, 16, 24 or 32 bits, grey of 8 bits and grey with alpha of 16 bits, each
// plain or run-length encoded, from whichever corner the image descriptor
// names. A 16-bit pixel's top bit is alpha when the descriptor gives the
// picture an alpha bit; a 32-bit pixel's fourth byte is always alpha; every
// other pixel is opaque. A header TGA does not have, pixel data shorter than
// the header claims, an index outside the map or a side above `maxSide`
// gives nullopt, before the picture is allocated wherever the file's size
// alone shows it.
std::optional<Image> decodeTga(std::span<const uint8_t> file, int32_t maxSide);

// The same picture keyed with its own top-left pixel's colour (see
// decodeImageKeyedByTopLeft), which is `seeThrough`: 32-bit true-colour
// rows stored left to right are keyed as they are copied, other pictures
// after their decode.
std::optional<Image> decodeTgaKeyedByTopLeft(std::span<const uint8_t> file, int32_t maxSide, uint32_t& seeThrough);

}  // namespace platform::gfx
