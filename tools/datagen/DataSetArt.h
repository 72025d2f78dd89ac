#pragma once
#include "platform/gfx/Image.h"
#include "tools/datagen/DataSetManifest.h"

namespace morva::datagen {

class Lettering;

// The picture of a manifest entry at its size, drawn so that a person can
// tell what it is: colours and a shape per kind of art, its name written on
// it, and in a sheet a marker that moves one step per cell along the bottom
// with the cell's number in the corner. See-through pictures have their
// key colour (magenta) at the top-left and all around the shapes.
platform::gfx::Image drawPicture(const PictureEntry& entry, Lettering& lettering);

// The colour see-through pictures are cut out with.
inline constexpr uint32_t SEE_THROUGH_COLOUR = 0xFFFF00FFu;

}  // namespace morva::datagen
