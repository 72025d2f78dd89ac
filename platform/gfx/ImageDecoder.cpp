#include "platform/gfx/ImageDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <memory>
#include <vector>

namespace platform::gfx {

namespace {

enum class Kind { Png, Jpeg, Bmp, Tga };

struct Size {
    int64_t width = 0;
    int64_t height = 0;
};

uint32_t be16(const uint8_t* p) { return (uint32_t{p[0]} << 8) | p[1]; }
uint32_t le16(const uint8_t* p) { return uint32_t{p[0]} | (uint32_t{p[1]} << 8); }
uint32_t be32(const uint8_t* p) { return (be16(p) << 16) | be16(p + 2); }
int32_t le32(const uint8_t* p) { return static_cast<int32_t>(le16(p) | (le16(p + 2) << 16)); }

bool startsWith(std::span<const uint8_t> file, std::initializer_list<uint8_t> signature)
{
    return file.size() >= signature.size() && std::equal(signature.begin(), signature.end(), file.begin());
}

// The signature decides the decoder; TGA has none, so whatever is not
// recognised is tried as TGA last.
Kind kindOf(std::span<const uint8_t> file)
{
    if (startsWith(file, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) {
        return Kind::Png;
    }
    if (startsWith(file, {0xFF, 0xD8, 0xFF})) {
        return Kind::Jpeg;
    }
    if (startsWith(file, {'B', 'M'})) {
        return Kind::Bmp;
    }
    return Kind::Tga;
}

std::optional<Size> jpegSize(std::span<const uint8_t> f)
{
    size_t pos = 2;
    while (pos + 4 <= f.size()) {
        if (f[pos] != 0xFF) {
            return std::nullopt;
        }
        uint8_t marker = f[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {  // no length field
            pos += 2;
            continue;
        }
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (pos + 9 > f.size()) {
                return std::nullopt;
            }
            return Size{be16(&f[pos + 7]), be16(&f[pos + 5])};
        }
        pos += 2 + be16(&f[pos + 2]);
    }
    return std::nullopt;
}

// What the file's header claims, read before any decoder allocates for it.
std::optional<Size> claimedSize(Kind kind, std::span<const uint8_t> f)
{
    switch (kind) {
    case Kind::Png:
        if (f.size() < 24) {
            return std::nullopt;
        }
        return Size{be32(&f[16]), be32(&f[20])};
    case Kind::Jpeg:
        return jpegSize(f);
    case Kind::Bmp: {
        if (f.size() < 26) {
            return std::nullopt;
        }
        if (le32(&f[14]) == 12) {  // the old core header has 16-bit sides
            return Size{le16(&f[18]), le16(&f[20])};
        }
        int64_t height = le32(&f[22]);
        return Size{le32(&f[18]), height < 0 ? -height : height};  // negative: rows top down
    }
    case Kind::Tga:
        if (f.size() < 18) {
            return std::nullopt;
        }
        return Size{le16(&f[12]), le16(&f[14])};
    }
    return std::nullopt;
}

bool sizeAcceptable(const Size& s)
{
    return s.width > 0 && s.height > 0 && s.width <= MAX_IMAGE_SIDE && s.height <= MAX_IMAGE_SIDE;
}

// A BMP of 32 bits per pixel keeps colour in three bytes; the fourth is not alpha.
bool isOpaqueBmp(Kind kind, std::span<const uint8_t> f)
{
    return kind == Kind::Bmp && f.size() >= 30 && le32(&f[14]) >= 40 && le16(&f[28]) == 32;
}

// The loader of the kind alone: asked by type, SDL_image still probes every
// format it knows first, so a file that fails its own signature test could
// be decoded as something else entirely (an SVG, say).
SDL_Surface* loadWithSdl(Kind kind, SDL_RWops* source)
{
    switch (kind) {
    case Kind::Png:
        return IMG_LoadPNG_RW(source);
    case Kind::Jpeg:
        return IMG_LoadJPG_RW(source);
    case Kind::Bmp:
        return IMG_LoadBMP_RW(source);
    case Kind::Tga:
        return IMG_LoadTGA_RW(source);
    }
    return nullptr;
}

// A grey or RGB PNG may name one transparent colour (tRNS). SDL_image maps
// it wrongly for grey pictures and for 16-bit samples, so the chunk is taken
// out before decoding and the colour keyed here, at the 8 bits the samples
// are cut to.
struct PngTransparentColour {
    std::vector<uint8_t> fileWithoutChunk;
    uint32_t argb = 0;
};

std::optional<PngTransparentColour> takePngTransparentColour(std::span<const uint8_t> f)
{
    if (f.size() < 33) {
        return std::nullopt;
    }
    const uint8_t depth = f[24];
    const uint8_t colourType = f[25];
    if (colourType != 0 && colourType != 2) {
        return std::nullopt;
    }
    // The header is read where a PNG must have it; a file without it there,
    // or with a depth PNG does not have, is left whole for the decoder to refuse.
    if (std::memcmp(&f[12], "IHDR", 4) != 0 ||
        (depth != 8 && depth != 16 && (colourType != 0 || (depth != 1 && depth != 2 && depth != 4)))) {
        return std::nullopt;
    }
    size_t pos = 8;
    while (pos + 12 <= f.size()) {
        const size_t length = be32(&f[pos]);
        if (length > f.size() - pos - 12) {
            return std::nullopt;
        }
        const uint8_t* type = &f[pos + 4];
        if (std::memcmp(type, "IDAT", 4) == 0) {
            return std::nullopt;
        }
        if (std::memcmp(type, "tRNS", 4) == 0) {
            const size_t samples = colourType == 0 ? 1 : 3;
            if (length < samples * 2) {
                return std::nullopt;
            }
            auto to8 = [depth](uint32_t v) -> uint32_t {
                if (depth == 16) {
                    return v >> 8;
                }
                const uint32_t top = (1u << depth) - 1;
                return (v & top) * 255 / top;
            };
            const uint8_t* d = &f[pos + 8];
            uint32_t r = to8(be16(d));
            uint32_t g = colourType == 0 ? r : to8(be16(d + 2));
            uint32_t b = colourType == 0 ? r : to8(be16(d + 4));
            PngTransparentColour found;
            found.argb = 0xFF000000u | (r << 16) | (g << 8) | b;
            found.fileWithoutChunk.assign(f.begin(), f.begin() + static_cast<ptrdiff_t>(pos));
            found.fileWithoutChunk.insert(found.fileWithoutChunk.end(), f.begin() + static_cast<ptrdiff_t>(pos + 12 + length),
                                          f.end());
            return found;
        }
        pos += 12 + length;
    }
    return std::nullopt;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

namespace {

std::optional<Image> decodeWithSdl(Kind kind, std::span<const uint8_t> file)
{
    SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (source == nullptr) {
        return std::nullopt;
    }
    SurfacePtr decoded(loadWithSdl(kind, source));
    SDL_RWclose(source);
    if (!decoded) {
        return std::nullopt;
    }
    SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || argb->w <= 0 || argb->h <= 0 || argb->w > MAX_IMAGE_SIDE || argb->h > MAX_IMAGE_SIDE) {
        return std::nullopt;
    }
    Image image(argb->w, argb->h);
    if (SDL_MUSTLOCK(argb.get())) {
        SDL_LockSurface(argb.get());
    }
    const auto* rows = static_cast<const uint8_t*>(argb->pixels);
    for (int32_t y = 0; y < image.height; ++y) {
        std::memcpy(&image.at(0, y), rows + static_cast<size_t>(y) * static_cast<size_t>(argb->pitch),
                    static_cast<size_t>(image.width) * sizeof(uint32_t));
    }
    if (SDL_MUSTLOCK(argb.get())) {
        SDL_UnlockSurface(argb.get());
    }
    return image;
}

}  // namespace

std::optional<Image> decodeImage(std::span<const uint8_t> file)
{
    if (file.empty()) {
        return std::nullopt;
    }
    Kind kind = kindOf(file);
    std::optional<Size> size = claimedSize(kind, file);
    if (!size || !sizeAcceptable(*size)) {
        return std::nullopt;
    }
    if (kind == Kind::Png) {
        if (std::optional<PngTransparentColour> key = takePngTransparentColour(file)) {
            std::optional<Image> image = decodeWithSdl(kind, key->fileWithoutChunk);
            if (image) {
                for (uint32_t& pixel : image->pixels) {
                    if (pixel == key->argb) {
                        pixel &= 0x00FFFFFFu;  // transparent, colour kept as the file has it
                    }
                }
            }
            return image;
        }
    }
    std::optional<Image> image = decodeWithSdl(kind, file);
    if (image && isOpaqueBmp(kind, file)) {
        for (uint32_t& pixel : image->pixels) {
            pixel |= 0xFF000000u;
        }
    }
    return image;
}

}  // namespace platform::gfx
