#pragma once
#include "platform/gfx/Image.h"
#include "tools/datagen/DataSetManifest.h"
#include "tools/datagen/StageLooks.h"

namespace morva::datagen {

// A stage's backdrop: its place as a picture the size of the image, calm
// enough that the heroine, the enemies and the ground read over it.
void drawBackdrop(platform::gfx::Image& image, Scenery scenery);

// A stage's tile sheet in its palette: the cells stand for the collision
// codes of the same number (the ground, footholds, slopes, water), with a
// sign post, a faint motif of the stage and a door in the cells no code
// uses, and after them solid ground without a top, for ground under more
// ground. `ground` is the sheet's see-through colour.
void drawTileSheet(platform::gfx::Image& image, const PictureEntry& entry, const TilePalette& palette,
                   uint32_t ground);

}  // namespace morva::datagen
