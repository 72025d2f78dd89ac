#pragma once
#include "tools/datagen/DataSetManifest.h"
#include "tools/datagen/Paint.h"

#include <string_view>

namespace morva::datagen {

// The stage's characters, enemies and bosses as figures a player tells
// apart: each class its own build, colours and outline, each sheet's pose
// (standing, walking, jumping, striking, casting, hurt, down) in the shape,
// moving from cell to cell. Pictures face left, as the game mirrors them to
// face right. Returns false for a picture that shows no figure.
bool drawFigureSheet(const PictureEntry& entry, platform::gfx::Image& image, uint32_t ground);

// The hit sparks some classes cut into frames and others show whole: the
// frames are pieces of one picture, parallel cuts that run on from cell to
// cell, so that each frame is a cut through its cell and the whole is a
// flurry of cuts. Returns false for any other picture.
bool drawSlashSheet(const PictureEntry& entry, platform::gfx::Image& image);

// A character standing tall in the box (the title menu's heroines, the
// story's pictures and the talks' faces).
void drawPortrait(platform::gfx::Image& image, const Box& box, std::string_view who);
// A character's head filling the box (icons and faces).
void drawHead(platform::gfx::Image& image, const Box& box, std::string_view who);
// Where drawHead puts the head in its box (facing left, its eye a little
// left of the centre), for what is drawn on the face afterwards.
struct HeadPlace {
    Point centre;
    double radius;
};
HeadPlace headPlace(const Box& box);
// An item as it lies in a stage: `name` is its picture's name (cherry,
// makimono_*, amulet_*, kakera*).
void drawItem(platform::gfx::Image& image, const Box& box, std::string_view name);

}  // namespace morva::datagen
