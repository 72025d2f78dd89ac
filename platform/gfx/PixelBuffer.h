#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/gfx/UnsetAllocator.h"

namespace platform::gfx {

struct Point {
    int x = 0;
    int y = 0;
};

// Left, top inclusive; right, bottom exclusive, as the game writes them.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
};

enum class PixelFormat {
    Xrgb8888,  // back buffer and image surfaces; the top byte is kept at 0xFF
    Argb8888,  // textures
};

// 32-bit pixels in rows. The pitch is in bytes and may be larger than the
// row's pixels (textures pad theirs), so every writer honours it.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, PixelFormat format, int pitchBytes = 0);

    // For a caller that writes every visible pixel at once (a decoded
    // picture's copy): those are left unset instead of cleared first, which
    // was a whole extra pass over the largest buffers a load makes. The row
    // padding is still cleared.
    struct ForOverwrite {};
    PixelBuffer(int width, int height, PixelFormat format, int pitchBytes, ForOverwrite);

    // Takes over rows of exactly `width` pixels (the pitch is width x 4)
    // without copying them: a decoded picture becomes the buffer. Pixels
    // missing from `pixels` read as 0, extra ones are dropped.
    PixelBuffer(ImagePixels&& pixels, int width, int height, PixelFormat format);

    // Gives back the rows taken over by the constructor above (none when
    // the buffer made its own), leaving the buffer empty: a scratch picture
    // kept for its next use, whose pages are already the process's.
    ImagePixels releasePixels();

    int width() const { return width_; }
    int height() const { return height_; }
    int pitch() const { return pitch_; }
    PixelFormat format() const { return format_; }

    uint32_t* row(int y) { return reinterpret_cast<uint32_t*>(bits() + static_cast<size_t>(y) * pitch_); }
    const uint32_t* row(int y) const
    {
        return reinterpret_cast<const uint32_t*>(bits() + static_cast<size_t>(y) * pitch_);
    }
    uint32_t at(int x, int y) const { return row(y)[x]; }
    uint8_t* bits() { return adopted_.empty() ? bytes_.data() : reinterpret_cast<uint8_t*>(adopted_.data()); }
    const uint8_t* bits() const
    {
        return adopted_.empty() ? bytes_.data() : reinterpret_cast<const uint8_t*>(adopted_.data());
    }
    Rect bounds() const { return {0, 0, width_, height_}; }

    // The visible pixels only (padding left out), as 0xAARRGGBB words; an
    // XRGB buffer reads with its top byte 0xFF.
    std::vector<uint32_t> pixels() const;
    // FNV-1a over the visible pixels, so two buffers with the same picture
    // hash alike whatever their pitch.
    uint64_t hash() const;

private:
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    void setSize(int width, int height, PixelFormat format, int pitchBytes);

    PixelFormat format_ = PixelFormat::Xrgb8888;
    // Growing the buffer leaves new bytes unset; every constructor says what
    // they hold.
    std::vector<uint8_t, UnsetAllocator<uint8_t>> bytes_;
    // The pixels taken over instead, when there are any.
    ImagePixels adopted_;
};

}  // namespace platform::gfx
