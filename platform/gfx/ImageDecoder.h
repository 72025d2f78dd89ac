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
// The file's signature picks the decoder (TGA has none: whatever is not one
// of the others is read as TGA): libpng for PNG, libjpeg for JPEG, SDL's
// reader for BMP and our own for TGA; each says what it takes. Formats
// without alpha come out opaque (alpha 0xFF). Anything that is not one of
// those pictures, is damaged or cut short, or is larger than MAX_IMAGE_SIDE
// gives nullopt, in time bounded by the file's size and the picture's.
std::optional<Image> decodeImage(std::span<const uint8_t> file);

// The same picture keyed with its own see-through colour (its top-left
// pixel as decoded, as seeThroughColor gives it), every pixel of that
// colour transparent black as applyColorKey makes them; the colour is
// `seeThrough`. Where the decoder writes each pixel once (true-colour TGA
// rows as they are stored) the key is applied on the way, one pass where a
// decode and a key pass over the whole picture were two.
std::optional<Image> decodeImageKeyedByTopLeft(std::span<const uint8_t> file, uint32_t& seeThrough);

}  // namespace platform::gfx
