#pragma once
#include "platform/gfx/Image.h"

#include <cstdint>
#include <optional>

namespace platform::gfx {

// The colour key the loaders take, from its four components.
constexpr uint32_t colorKeyOf(int red, int green, int blue, int alpha)
{
    return (static_cast<uint32_t>(alpha & 0xFF) << 24) | (static_cast<uint32_t>(red & 0xFF) << 16) |
           (static_cast<uint32_t>(green & 0xFF) << 8) | static_cast<uint32_t>(blue & 0xFF);
}

// Every pixel whose 32-bit ARGB value equals the key becomes transparent black
// (0x00000000). A key of 0 means no keying. Opaque pictures decode with alpha
// 0xFF, so a key meant for them must carry alpha 0xFF.
void applyColorKey(Image& image, uint32_t key);

// The colour a picture declares see-through: its own top-left pixel as
// decoded without a key. Nothing for an empty picture.
std::optional<uint32_t> seeThroughColor(const Image& image);

}  // namespace platform::gfx
