#pragma once
#include "platform/gfx/Image.h"

#include <cstdint>
#include <optional>
#include <span>

namespace platform::gfx {

// The largest picture side the decoder accepts. A file that claims more is
// refused before anything is allocated for it.
inline constexpr int32_t MAX_IMAGE_SIDE = 8192;

// Decodes a whole PNG, JPEG, BMP or TGA file held in memory into ARGB8888.
// Formats without alpha come out opaque (alpha 0xFF); a 32-bit BMP counts as
// opaque too, its fourth byte being padding. Anything that is not one of
// those pictures, is damaged, or is larger than MAX_IMAGE_SIDE gives nullopt.
std::optional<Image> decodeImage(std::span<const uint8_t> file);

}  // namespace platform::gfx
