#include "platform/gfx/PictureCopy.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::gfx {

void copyPixels(const uint8_t* __restrict stored, uint32_t* __restrict target, size_t count, uint32_t colorKey)
{
    if (colorKey == 0) {
        std::memcpy(target, stored, count * sizeof(uint32_t));
        return;
    }
    // Every pixel written, the key's made 0: a select the compiler
    // vectorises, where a store only on a match goes one pixel at a time.
    for (size_t x = 0; x < count; ++x) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, stored + x * sizeof(uint32_t), sizeof pixel);
        target[x] = pixel == colorKey ? 0u : pixel;
    }
}

// Four pixels a store, from the first 16-byte boundary of the row on; the
// pixels before it and after the last whole four go through the cache.
void copyPixelsStreamed(const uint8_t* stored, uint32_t* target, size_t count, uint32_t colorKey)
{
#if defined(__SSE2__)
    const size_t head = (16 - reinterpret_cast<uintptr_t>(target) % 16) % 16 / sizeof(uint32_t);
    if (head >= count) {
        copyPixels(stored, target, count, colorKey);
        return;
    }
    copyPixels(stored, target, head, colorKey);
    const __m128i keys = _mm_set1_epi32(static_cast<int>(colorKey));
    const bool keyed = colorKey != 0;
    size_t x = head;
    for (; x + 4 <= count; x += 4) {
        __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stored + x * sizeof(uint32_t)));
        if (keyed) {
            pixels = _mm_andnot_si128(_mm_cmpeq_epi32(pixels, keys), pixels);
        }
        _mm_stream_si128(reinterpret_cast<__m128i*>(target + x), pixels);
    }
    copyPixels(stored + x * sizeof(uint32_t), target + x, count - x, colorKey);
#else
    copyPixels(stored, target, count, colorKey);
#endif
}

// Streaming stores are weakly ordered: the picture is whole before anything
// else (another thread among them) reads it.
void endStreamedCopies()
{
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

void copyPicture(const uint32_t* source, int width, int height, uint8_t* target, int pitch, uint32_t colorKey)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    const auto w = static_cast<size_t>(width);
    const bool streamed = w * static_cast<size_t>(height) >= STREAMED_PICTURE_PIXELS;
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const uint8_t*>(source + static_cast<size_t>(y) * w);
        auto* to = reinterpret_cast<uint32_t*>(target + static_cast<size_t>(y) * static_cast<size_t>(pitch));
        if (streamed) {
            copyPixelsStreamed(from, to, w, colorKey);
        } else {
            copyPixels(from, to, w, colorKey);
        }
    }
    if (streamed) {
        endStreamedCopies();
    }
}

}  // namespace platform::gfx
