/*
 * Builds 32-bit pixel buffers and reads them back as packed words or a hash. The constructors with
 * arguments first run setSize, whose clamped size and pitch then decide how much storage to make
 * or keep. Pixels live either in bytes_ or in adopted_, and readers reach both through row().
 */
#include "platform/gfx/PixelBuffer.h"

#include <cstring>

namespace platform::gfx {

void PixelBuffer::setSize(int width, int height, PixelFormat format, int pitchBytes)
{
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    format_ = format;
    // A pitch too small for a row is raised to fit: width 10 gives 40 for a pitch of 0 or 30,
    // while 64 stays 64.
    pitch_ = pitchBytes >= width_ * 4 ? pitchBytes : width_ * 4;
}

PixelBuffer::PixelBuffer(int width, int height, PixelFormat format, int pitchBytes, ForOverwrite)
{
    setSize(width, height, format, pitchBytes);
    bytes_.resize(static_cast<size_t>(pitch_) * static_cast<size_t>(height_));
    const size_t visible = static_cast<size_t>(width_) * 4;
    if (static_cast<size_t>(pitch_) > visible) {
        for (int y = 0; y < height_; ++y) {
            std::memset(bytes_.data() + static_cast<size_t>(y) * pitch_ + visible, 0, pitch_ - visible);
        }
    }
}

PixelBuffer::PixelBuffer(ImagePixels&& pixels, int width, int height, PixelFormat format)
{
    setSize(width, height, format, 0);
    adopted_ = std::move(pixels);
    adopted_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u);
}

ImagePixels PixelBuffer::releasePixels()
{
    ImagePixels pixels = std::move(adopted_);
    // bits() picks the storage by whether adopted_ is empty, so the moved-from container is
    // emptied explicitly.
    adopted_.clear();
    bytes_.clear();
    width_ = height_ = pitch_ = 0;
    return pixels;
}

PixelBuffer::PixelBuffer(int width, int height, PixelFormat format, int pitchBytes)
{
    setSize(width, height, format, pitchBytes);
    bytes_.assign(static_cast<size_t>(pitch_) * static_cast<size_t>(height_), 0);
    // Zeroed bytes would break the rule that an XRGB pixel's top byte is 0xFF; the padding stays
    // 0.
    if (format_ == PixelFormat::Xrgb8888) {
        for (int y = 0; y < height_; ++y) {
            uint32_t* r = row(y);
            for (int x = 0; x < width_; ++x) {
                r[x] = 0xFF000000u;
            }
        }
    }
}

std::vector<uint32_t> PixelBuffer::pixels() const
{
    std::vector<uint32_t> out;
    out.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    const uint32_t force = format_ == PixelFormat::Xrgb8888 ? 0xFF000000u : 0u;
    for (int y = 0; y < height_; ++y) {
        const uint32_t* r = row(y);
        for (int x = 0; x < width_; ++x) {
            out.push_back(r[x] | force);
        }
    }
    return out;
}

uint64_t PixelBuffer::hash() const
{
    uint64_t h = 0xcbf29ce484222325ull;
    const uint32_t force = format_ == PixelFormat::Xrgb8888 ? 0xFF000000u : 0u;
    for (int y = 0; y < height_; ++y) {
        const uint32_t* r = row(y);
        for (int x = 0; x < width_; ++x) {
            uint32_t p = r[x] | force;
            for (int b = 0; b < 4; ++b) {
                // Bytes go in from the lowest up, blue first, whatever the host's byte order. The
                // size is not mixed in.
                h ^= (p >> (8 * b)) & 0xFFu;
                h *= 0x100000001b3ull;
            }
        }
    }
    return h;
}

}  // namespace platform::gfx
