#pragma once
#include "tools/datagen/Words.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morva::datagen {

// The place a stage's backdrop shows.
enum class Scenery {
    TrainingField,
    HerbGarden,
    WindForest,
    WaterCave,
    EarthShrine,
    FireFort,
    DarkTower,
    FirstCastle,
    LastNight,
    WhiteMist,
    BlackShrine,
    ShardDream,
};

// How a stage's ground is built: earth under its top, laid blocks, or rough
// rock.
enum class Masonry { Earth, Bricks, Rock };

// What drifts in the faint layer the rooms draw over their backdrop.
enum class Drift { Seed, Petal, Leaf, Bubble, Mote, Ember, Star, Snowflake, Wisp, Shard };

// The colours of a stage's tile sheet (0xAARRGGBB).
struct TilePalette {
    Masonry masonry;
    uint32_t body;   // the face of solid ground
    uint32_t light;  // specks that catch the light
    uint32_t joint;  // mortar, cracks and seams
    uint32_t top;    // the walkable top of the ground
    uint32_t plank;  // footholds
    Drift drift;
    uint32_t driftColour;
};

// How one stage shows itself, so that a player knows where she is: the
// name its banner and its node on the map give it, the backdrop and tiles
// its rooms name, and the music its scene plays.
struct StageLook {
    std::string key;                 // names its pictures
    int32_t node;                    // its node on the stage-select map
    std::string explanation;         // the name of the node's explanation picture
    std::vector<std::string> lists;  // the stage lists whose rooms are its own
    Words name;
    Words line;          // what the map's explanation says below the name
    std::string banner;  // the picture its scene opens with; empty for none
    std::string music;   // the file its scene plays (as on disk)
    Scenery scenery;
    TilePalette tiles;
    std::string backdrop;     // image/map/back_<key>.kte
    std::string tilePicture;  // image/map/tiles_<key>.kte
};

// Every stage of the map: the training, the story's seven chapters and the
// four side stages, in the map's node order.
const std::vector<StageLook>& stageLooks();

// The look whose stage lists hold `listPath`, whose backdrop or tile sheet
// is `picturePath`, or which stands at the map node; null for any other.
const StageLook* lookOfList(std::string_view listPath);
const StageLook* lookOfPicture(std::string_view picturePath);
const StageLook* lookOfNode(int32_t node);

}  // namespace morva::datagen
