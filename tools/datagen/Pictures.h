#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace morva::datagen {

// A picture the generator draws itself, row by row from the top, 0xAARRGGBB.
struct Canvas {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// A bottom-up 24-bit BMP of the canvas (alpha dropped).
std::string encodeBmp(const Canvas& canvas);

// The stand-in logo: three drops of water over a dark ground, drawn at any
// size so the opening screen has something to fade.
Canvas drawLogo(int32_t width, int32_t height);

}  // namespace morva::datagen
