#pragma once
#include "tools/datagen/Pictures.h"

#include <string>

namespace morva::datagen {

// A two-state picture: the normal state in the top half, the selected one
// in the bottom half, each a framed block of its colour.
Canvas drawTwoStatePicture(int32_t width, int32_t halfHeight, uint32_t normal, uint32_t selected);
// A framed block of one colour with a lighter cross, so placement shows.
Canvas drawMarkedPicture(int32_t width, int32_t height, uint32_t colour);
// Rows shading from one colour to another, with a light stripe every 100
// rows (a background, whose scrolling then shows).
Canvas drawShadedPicture(int32_t width, int32_t height, uint32_t top, uint32_t bottom);

// Stand-ins for every picture and sound the title menu opens, below the
// folder `root`.
void writeMenuData(const std::string& root);
// The same for the config scene.
void writeConfigData(const std::string& root);

}  // namespace morva::datagen
