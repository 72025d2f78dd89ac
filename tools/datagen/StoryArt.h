#pragma once
#include "platform/gfx/Image.h"
#include "tools/datagen/DataSetManifest.h"

namespace morva::datagen {

// The story's own pictures, under image/adv/: the places its scenes are
// told in ("back_<place>"), its people standing ("chara_<who>") and their
// faces in the talk area ("face_<who>" or "face_<who>_<mood>", with the
// moods smile, sad, angry and surprise). Returns false for a picture it does
// not draw (one outside image/adv/, or a backdrop of a place it does not
// know, which the stages' landscapes draw).
bool drawStoryPicture(const PictureEntry& entry, platform::gfx::Image& image);

}  // namespace morva::datagen
