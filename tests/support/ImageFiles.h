#pragma once
#include "platform/gfx/Image.h"

#include <cstdint>
#include <vector>

// Picture files made byte by byte, so decoder tests pin every colour type
// without committing binaries.
namespace morva::test {

struct PngLayout {
    int32_t width = 0;
    int32_t height = 0;
    uint8_t colorType = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    uint8_t bitDepth = 8;
    std::vector<std::vector<uint8_t>> rows;  // packed samples of each row, no filter byte
    std::vector<uint8_t> palette;            // RGB triples (PLTE)
    std::vector<uint8_t> transparency;       // tRNS as stored
};

std::vector<uint8_t> makePng(const PngLayout& layout);
// An 8-bit RGBA PNG of the picture.
std::vector<uint8_t> makePng(const platform::gfx::Image& image);

// Where the first chunk of that type starts (its length field), or the
// file's size when it has none.
size_t pngChunkOffset(const std::vector<uint8_t>& png, const char* type);
// The PNG with one more chunk, placed before the first chunk of type `before`.
std::vector<uint8_t> withPngChunk(std::vector<uint8_t> png, const char* before, const char* type,
                                  const std::vector<uint8_t>& data);
// The PNG with the checksum of its first chunk of that type made wrong.
std::vector<uint8_t> withBadPngCrc(std::vector<uint8_t> png, const char* type);

// A bottom-up BMP of 24 or 32 bits; in 32 bits the fourth byte is `padding`.
std::vector<uint8_t> makeBmp(const platform::gfx::Image& image, int bits, uint8_t padding = 0);
// An 8-bit palette BMP; the palette is ARGB (alpha ignored).
std::vector<uint8_t> makeBmp8(int32_t width, int32_t height, const std::vector<uint32_t>& palette,
                              const std::vector<uint8_t>& indices);

// A bitmap of 32 bits with a header of `headerSize` bytes (40, 56, 108 or
// 124) and BI_BITFIELDS masks; a 40-byte header is followed by the colour
// masks only. Each pixel is stored as its channels placed by the masks, each
// mask being 8 contiguous bits.
struct BmpMasks {
    uint32_t red = 0x00FF0000;
    uint32_t green = 0x0000FF00;
    uint32_t blue = 0x000000FF;
    uint32_t alpha = 0xFF000000;
};
std::vector<uint8_t> makeBmpBitfields(const platform::gfx::Image& image, uint32_t headerSize, const BmpMasks& masks);

// An uncompressed true-colour TGA of 24 or 32 bits, bottom-up unless `topDown`,
// each row stored from the right when `rightToLeft`.
std::vector<uint8_t> makeTga(const platform::gfx::Image& image, int bits, bool topDown, bool rightToLeft = false);

// Any TGA: the header's fields and the bytes that follow it as stored.
struct TgaLayout {
    uint8_t imageType = 2;  // 1 colour mapped, 2 true colour, 3 grey; + 8 run-length encoded
    int32_t width = 0;
    int32_t height = 0;
    uint8_t depth = 24;
    uint8_t descriptor = 0x20;  // alpha bits, bit 4 right to left, bit 5 top down
    uint16_t mapFirst = 0;
    uint16_t mapLength = 0;
    uint8_t mapDepth = 0;
    std::vector<uint8_t> map;   // colour map entries as stored
    std::vector<uint8_t> data;  // pixel data as stored
};
std::vector<uint8_t> makeTga(const TgaLayout& layout);
// Stored pixels of `pixelBytes` each as TGA run-length packets: runs of equal
// pixels repeated, the rest stored one by one.
std::vector<uint8_t> tgaRunLength(const std::vector<uint8_t>& pixels, size_t pixelBytes);

// A JPEG of the picture (alpha dropped), as libjpeg writes it at the quality.
std::vector<uint8_t> makeJpeg(const platform::gfx::Image& image, int quality);
// A four-component JPEG, stored as CMYK or YCCK with an Adobe marker: every
// pixel's inks (cyan, magenta, yellow, black, 255 = full ink) are stored
// inverted, as Adobe's programs write them.
struct Inks {
    uint8_t cyan, magenta, yellow, black;
};
std::vector<uint8_t> makeInkJpeg(int32_t width, int32_t height, const std::vector<Inks>& pixels, bool ycck);

}  // namespace morva::test
