#pragma once
#include "platform/gfx/Image.h"

#include <cstdint>
#include <optional>
#include <span>

namespace platform::gfx {

// Decodes a whole Windows bitmap held in memory into ARGB8888 with SDL's BMP
// reader (1 to 32 bits, palettes, RLE, either row order). Alpha comes only
// from a 32-bit bitmap whose header (of 56 bytes or more) names an alpha mask
// for BI_BITFIELDS; the fourth byte of any other 32-bit bitmap is padding and
// the picture is opaque. A damaged file or a side above `maxSide` gives
// nullopt.
std::optional<Image> decodeBmp(std::span<const uint8_t> file, int32_t maxSide);

}  // namespace platform::gfx
