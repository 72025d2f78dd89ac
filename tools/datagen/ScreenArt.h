#pragma once
#include "tools/datagen/DataSetManifest.h"
#include "tools/datagen/Words.h"

#include <vector>

namespace morva::datagen {

// The pictures of the screens a player reads: the title menu, the stage-
// select map and its pause panel, the save and load scenes with their
// question, the config scene, the stage's pause panel, banners, gauges, the
// talk window and the sign board. Each is drawn for where its scene places
// it, with its words. Returns false for a picture that is not one of them.
bool drawScreenPicture(const PictureEntry& entry, platform::gfx::Image& image, WordWriter& words);

// Where the stage-select scene puts the centre of a node's icon (the node
// ids of the map).
Point mapNodeCentre(int32_t node);

}  // namespace morva::datagen
