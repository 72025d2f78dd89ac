#pragma once
#include "platform/gfx/Image.h"
#include "tools/datagen/DataSetManifest.h"
#include "tools/datagen/Words.h"

#include <vector>

namespace morva::datagen {

class Lettering;

// The picture of a manifest entry at its size, drawn so that a person can
// tell what it is: the screens with their words where their scenes place
// them, the characters and enemies as figures in the pose of their sheet,
// ground, items and effects by their kind; anything else a panel with its
// file's name. See-through pictures have their key colour (magenta) at the
// top-left and all around the shapes. Every text written is added to
// `placements` when it is given.
platform::gfx::Image drawPicture(const PictureEntry& entry, Lettering& lettering,
                                 std::vector<WordPlacement>* placements = nullptr);

// The colour see-through pictures are cut out with.
inline constexpr uint32_t SEE_THROUGH_COLOUR = 0xFFFF00FFu;

}  // namespace morva::datagen
