#pragma once
#include <cstddef>
#include <cstdint>

namespace platform::gfx {

// Copies a picture of rows exactly `width` pixels long into rows `pitch`
// bytes apart, every pixel equal to `colorKey` made transparent black on the
// way (a key of 0 keys nothing): one pass where keying in place and copying
// were two. A large picture is written with streaming stores: the memory it
// goes to is usually not in the cache, and a store that bypasses it neither
// reads each line in first nor pushes out what the next picture's decode
// works in. The target's padding is left as it is; its rows start on whole
// pixels (4-byte boundaries), as a PixelBuffer's do.
void copyPicture(const uint32_t* source, int width, int height, uint8_t* target, int pitch, uint32_t colorKey);

// `count` pixels stored as 32-bit ARGB words in little-endian order at
// `stored` (on any byte boundary) copied to `target` through the cache, every
// pixel equal to `colorKey` made transparent black on the way (0 keys
// nothing). The two must not overlap.
void copyPixels(const uint8_t* stored, uint32_t* target, size_t count, uint32_t colorKey);

// The same with streaming stores, for a part of a large picture (see
// copyPicture); endStreamedCopies() follows the picture's last part, before
// anything reads it.
void copyPixelsStreamed(const uint8_t* stored, uint32_t* target, size_t count, uint32_t colorKey);
void endStreamedCopies();

// From how many pixels a picture is streamed rather than written through
// the cache.
inline constexpr size_t STREAMED_PICTURE_PIXELS = 64 * 1024;

}  // namespace platform::gfx
