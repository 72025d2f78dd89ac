#include "platform/gfx/ColorKey.h"

#include <algorithm>

namespace platform::gfx {

void applyColorKey(Image& image, uint32_t key)
{
    if (key == 0) {
        return;
    }
    // Every pixel written, the key's made 0: a select the compiler does four
    // or eight pixels at a time, where a store only on a match
    // (std::replace) goes one pixel at a time.
    for (uint32_t& pixel : image.pixels) {
        pixel = pixel == key ? 0u : pixel;
    }
}

std::optional<uint32_t> seeThroughColor(const Image& image)
{
    if (image.empty()) {
        return std::nullopt;
    }
    return image.pixels.front();
}

}  // namespace platform::gfx
