#include "platform/gfx/ColorKey.h"

#include <algorithm>

namespace platform::gfx {

void applyColorKey(Image& image, uint32_t key)
{
    if (key == 0) {
        return;
    }
    std::replace(image.pixels.begin(), image.pixels.end(), key, uint32_t{0});
}

std::optional<uint32_t> seeThroughColor(const Image& image)
{
    if (image.empty()) {
        return std::nullopt;
    }
    return image.pixels.front();
}

}  // namespace platform::gfx
