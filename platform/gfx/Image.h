#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/UnsetAllocator.h"

namespace platform::gfx {

// A picture's pixels: a decoder grows them without clearing, then writes
// every new one.
using ImagePixels = std::vector<uint32_t, UnsetAllocator<uint32_t>>;

// The same words as a plain vector's.
inline bool operator==(const ImagePixels& pixels, const std::vector<uint32_t>& words)
{
    return std::equal(pixels.begin(), pixels.end(), words.begin(), words.end());
}

// A decoded picture in the one pixel format the device works in: 0xAARRGGBB,
// rows top to bottom, each exactly `width` pixels long.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    ImagePixels pixels;

    Image() = default;
    Image(int32_t w, int32_t h, uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill)
    {
    }

    bool empty() const { return pixels.empty(); }
    uint32_t at(int32_t x, int32_t y) const { return pixels[index(x, y)]; }
    uint32_t& at(int32_t x, int32_t y) { return pixels[index(x, y)]; }

    bool operator==(const Image&) const = default;

private:
    std::size_t index(int32_t x, int32_t y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

}  // namespace platform::gfx
