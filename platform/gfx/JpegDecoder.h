#pragma once
#include "platform/gfx/Image.h"

#include <cstdint>
#include <optional>
#include <span>

namespace platform::gfx {

// Decodes a whole JPEG file held in memory into opaque ARGB8888 with libjpeg.
// Grey, YCbCr and RGB pictures convert as libjpeg converts them; CMYK and
// YCCK pictures (those with four components) are taken as Adobe's programs
// write them, each sample inverted, and come out as the RGB the inks make.
// A file libjpeg cannot read, one of two components, or a side above
// `maxSide` gives nullopt.
std::optional<Image> decodeJpeg(std::span<const uint8_t> file, int32_t maxSide);

}  // namespace platform::gfx
