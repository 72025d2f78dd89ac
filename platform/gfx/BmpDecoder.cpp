/*
 * Turns bitmap bytes into an Image in two steps: SDL decodes and converts the pixels, then the
 * original header decides whether their alpha counts. The header is read again from the input
 * bytes, with the length checked before any field is touched. Each SDL surface is held by a
 * SurfacePtr, so every early return releases it.
 */
#include "platform/gfx/BmpDecoder.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <memory>

namespace platform::gfx {

namespace {

// Built byte by byte, so neither alignment nor the host's byte order matters: 28 00 00 00 in hex
// reads as 40.
uint32_t le16(const uint8_t* p) { return uint32_t{p[0]} | (uint32_t{p[1]} << 8); }
uint32_t le32(const uint8_t* p) { return le16(p) | (le16(p + 2) << 16); }

constexpr size_t FILE_HEADER_SIZE = 14;
constexpr uint32_t BI_BITFIELDS = 3;
// The first info header that carries an alpha mask (BITMAPV3INFOHEADER);
// the 40-byte header is followed by three masks only.
constexpr uint32_t HEADER_WITH_ALPHA_MASK = 56;
constexpr size_t ALPHA_MASK_OFFSET = FILE_HEADER_SIZE + 52;

// A 32-bit bitmap has alpha only when its masks say where it is.
bool hasAlpha(std::span<const uint8_t> f)
{
    // The mask ends at byte 14 + 52 + 4 = 70, the shortest file that can hold it.
    if (f.size() < ALPHA_MASK_OFFSET + 4) {
        return false;
    }
    const uint32_t headerSize = le32(&f[FILE_HEADER_SIZE]);
    const uint32_t bits = le16(&f[FILE_HEADER_SIZE + 14]);
    const uint32_t compression = le32(&f[FILE_HEADER_SIZE + 16]);
    return bits == 32 && compression == BI_BITFIELDS && headerSize >= HEADER_WITH_ALPHA_MASK &&
           le32(&f[ALPHA_MASK_OFFSET]) != 0;
}

bool isThirtyTwoBit(std::span<const uint8_t> f)
{
    // The older 12-byte header keeps its bit count elsewhere, so sizes below 40 are ruled out
    // before that field is believed.
    return f.size() >= FILE_HEADER_SIZE + 16 && le32(&f[FILE_HEADER_SIZE]) >= 40 &&
           le16(&f[FILE_HEADER_SIZE + 14]) == 32;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

std::optional<Image> decodeBmp(std::span<const uint8_t> file, int32_t maxSide)
{
    SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (source == nullptr) {
        return std::nullopt;
    }
    // The 1 makes SDL close the source, on failure too.
    SurfacePtr decoded(SDL_LoadBMP_RW(source, 1));
    if (!decoded) {
        return std::nullopt;
    }
    SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || argb->w <= 0 || argb->h <= 0 || argb->w > maxSide || argb->h > maxSide) {
        return std::nullopt;
    }
    Image image(argb->w, argb->h);
    if (SDL_MUSTLOCK(argb.get())) {
        SDL_LockSurface(argb.get());
    }
    const auto* rows = static_cast<const uint8_t*>(argb->pixels);
    for (int32_t y = 0; y < image.height; ++y) {
        // Copied row by row because the surface's pitch may exceed width * 4.
        std::memcpy(&image.at(0, y), rows + static_cast<size_t>(y) * static_cast<size_t>(argb->pitch),
                    static_cast<size_t>(image.width) * sizeof(uint32_t));
    }
    if (SDL_MUSTLOCK(argb.get())) {
        SDL_UnlockSurface(argb.get());
    }
    if (isThirtyTwoBit(file) && !hasAlpha(file)) {
        for (uint32_t& pixel : image.pixels) {
            // Padding of 0 would otherwise read as fully transparent: 0x00123456 becomes
            // 0xFF123456.
            pixel |= 0xFF000000u;
        }
    }
    return image;
}

}  // namespace platform::gfx
