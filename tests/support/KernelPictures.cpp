/*
 * Builds test pictures in 32-bit pixel buffers and reports where two buffers first differ. The
 * pictures come from generators seeded by the caller or by a fixed number, so a failing test can
 * be repeated. The patch functions take a buffer by value and return the altered one, which lets
 * them be chained on top of a generated picture.
 */
#include "tests/support/KernelPictures.h"

#include "platform/gfx/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

namespace morva::test {

using platform::gfx::PixelBuffer;
using platform::gfx::PixelFormat;

PixelBuffer mottled(int w, int h, uint32_t seed)
{
    // The last argument is the row's bytes rounded up to a multiple of 16: 5 pixels need 20 bytes,
    // and (20 + 15) / 16 * 16 gives 32.
    PixelBuffer b(w, h, PixelFormat::Argb8888, (w * 4 + 15) / 16 * 16);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t kind = random() % 4;
            // About a quarter of the texels are clear, a quarter opaque, and the rest take any
            // alpha, 0 and 255 included. The extra number is drawn only for the last kind, so
            // adding or removing a draw shifts every later texel.
            const uint32_t alpha = kind == 0 ? 0u : kind == 1 ? 255u : random() % 256;
            b.row(y)[x] = alpha << 24 | (random() & 0x00FFFFFFu);
        }
    }
    return b;
}

PixelBuffer withClearPatches(PixelBuffer b)
{
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            if ((x / 5 + y / 4) % 2 == 0) {
                b.row(y)[x] &= 0x00FFFFFFu;
            }
        }
    }
    return b;
}

PixelBuffer withFaintPatches(PixelBuffer b)
{
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            const auto low = [x, y](int channel, uint32_t most) {
                // Gives the channel's byte a value from 0 to `most` inclusive, already shifted
                // into place: x 5, y 0, channel 1 and most 4 give 36 % 5 = 1, so 0x100.
                return static_cast<uint32_t>(x * 7 + y * 3 + channel) % (most + 1) << (8 * channel);
            };
            uint32_t& texel = b.row(y)[x];
            // Patch columns step by one and patch rows by two, so the first row runs 0, 1, 2, 3
            // and the second 2, 3, 0, 1. Kind 3 keeps the picture's own texels.
            switch ((x / 5 + 2 * (y / 4)) % 4) {
            case 0: texel = 0; break;
            case 1: texel = low(0, 4) | low(1, 4) | low(2, 4) | low(3, 4); break;
            // Colour and alpha are worked out separately, so a colour can exceed its alpha: at x
            // 10, y 0 green is 2 under an alpha of 1.
            case 2: texel = low(0, 2) | low(1, 2) | low(2, 2) | low(3, 8); break;
            default: break;
            }
        }
    }
    return b;
}

PixelBuffer jewelPicture(int size, uint32_t seed)
{
    PixelBuffer b(size, size, PixelFormat::Argb8888, (size * 4 + 15) / 16 * 16);
    std::mt19937 random(seed);
    const double centre = size / 2.0, solid = size * 0.3, rim = size * 0.45;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            // Full inside `solid`, nothing from `rim` outwards, linear between: for size 20 these
            // are 6 and 9, so a distance of 7.5 gives 0.5 and an alpha of 128.
            const double fade = std::clamp((rim - distance) / (rim - solid), 0.0, 1.0);
            uint32_t alpha = static_cast<uint32_t>(std::lround(fade * 255));
            if (alpha == 255 && random() % 23 == 0) {
                alpha = random() % 256;
            }
            b.row(y)[x] = alpha << 24 | (random() & 0x00FFFFFFu);
        }
    }
    return b;
}

PixelBuffer withFlatPatches(PixelBuffer b)
{
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            if ((x / 12 + y / 6) % 2 == 0) {
                // The patch's first texel is visited before the others and copies itself, so the
                // source is still the original for the whole patch. For example, x 17, y 8 takes
                // the texel at 12, 6.
                b.row(y)[x] = b.row(y / 6 * 6)[x / 12 * 12];
            }
        }
    }
    return b;
}

PixelBuffer solid(int w, int h, uint32_t argb, PixelFormat format)
{
    PixelBuffer b(w, h, format);
    platform::gfx::Rasterizer::clear(b, argb);
    return b;
}

PixelBuffer randomBackdrop(int w, int h, PixelFormat format)
{
    PixelBuffer b(w, h, format);
    std::mt19937 random(7);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            b.row(y)[x] = (format == PixelFormat::Xrgb8888 ? 0xFF000000u : (random() & 0xFF000000u)) |
                          (random() & 0x00FFFFFFu);
        }
    }
    return b;
}

std::string firstDifference(const PixelBuffer& expected, const PixelBuffer& actual)
{
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (expected.at(x, y) != actual.at(x, y)) {
                std::ostringstream out;
                // The coordinates go out before std::hex is set, so they stay decimal while the
                // pixel values are in hex.
                out << "pixel " << x << "," << y << ": reference " << std::hex << expected.at(x, y) << ", spans "
                    << actual.at(x, y);
                return out.str();
            }
        }
    }
    return {};
}

}  // namespace morva::test
