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

// A bottom-up BMP of 24 or 32 bits; in 32 bits the fourth byte is `padding`.
std::vector<uint8_t> makeBmp(const platform::gfx::Image& image, int bits, uint8_t padding = 0);
// An 8-bit palette BMP; the palette is ARGB (alpha ignored).
std::vector<uint8_t> makeBmp8(int32_t width, int32_t height, const std::vector<uint32_t>& palette,
                              const std::vector<uint8_t>& indices);

// An uncompressed true-colour TGA of 24 or 32 bits, bottom-up unless `topDown`.
std::vector<uint8_t> makeTga(const platform::gfx::Image& image, int bits, bool topDown);

}  // namespace morva::test
