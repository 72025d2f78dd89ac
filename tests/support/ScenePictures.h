#pragma once
#include "platform/gfx/Image.h"

#include <string>

// Stand-ins for the pictures and sounds the front-end scenes open, written
// below the working folder through the data generator.
namespace morva::test {

// A two-state picture: the normal state in the top half, the selected one
// in the bottom half, each a framed block of its colour.
platform::gfx::Image twoStatePicture(int width, int halfHeight, uint32_t normal, uint32_t selected);
// A framed block of one colour with a lighter cross, so placement shows.
platform::gfx::Image markedPicture(int width, int height, uint32_t colour);
// Rows shading from one colour to another (a full-screen background).
platform::gfx::Image shadedPicture(int width, int height, uint32_t top, uint32_t bottom);

// The picture as a PNG beside `out`, then the container at `out`.
void writeScenePicture(const std::string& out, const platform::gfx::Image& picture);
// A short tone (.wav or .ogg).
void writeSceneSound(const std::string& out, int ms);

// Everything the title menu reads: image/menu/ and its two sounds.
void writeMenuData();
// Everything the config scene reads: image/config*.kte, image/config.ksf
// and its test sound.
void writeConfigData();

}  // namespace morva::test
