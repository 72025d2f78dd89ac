#pragma once
#include "action/obj/CharaPictures.h"
#include "enemies/common/LevelTable.h"

#include <climits>
#include <cstdint>

namespace morva::action::obj {

// One level's values of a twin sister; a sister reads the fields of her own
// spells and leaves the others 0.
struct HartonLevel {
    int32_t hp = 0;
    int32_t iceSpikePower = 0;
    int32_t blizzardPower = 0;
    int32_t iciclePower = 0;
    int32_t scytheSpin = 0;
    int32_t scytheHitPeriod = 0;
};

// A twin sister's pictures and values: the story pair and the shadow pair
// differ here and in their base's rules, not in their behaviour.
struct HartonData {
    PictureFile stand;
    PictureFile walk;
    PictureFile jump;  // both the rise and the fall
    PictureFile damage;
    PictureFile dead;
    PictureFile magic;
    PictureFile roll;   // the throwing pose
    PictureFile sweep;  // a pose the shadows load and never show; none for the story pair
    const char16_t* scythe = nullptr;
    int32_t scytheHover = 0;
    int32_t scytheFlightTime = 0;
    int32_t scytheRange = 0;
    enemy::LevelTable<HartonLevel> levels;
};

// Where a sister's round of the room turns. The story pair walks right to
// the far edge and jumps back toward the left wall; the shadows walk left
// and jump right. A sister on the jump side of jumpFrom jumps, else walks.
struct HartonGeometry {
    static constexpr int32_t NO_EDGE = INT_MAX;

    int32_t walkDirection;  // +1 right, -1 left; the jump goes the other way
    int32_t jumpFrom;       // walking right: above it jumps; walking left: at or below it jumps
    int32_t jumpTo;         // where the jump's distance is measured to
    int32_t walkEdge;       // the walk ends on reaching it
    int32_t pushEdge;       // the jump's push stops beyond it; NO_EDGE: it lasts jumpMoveFrames
    bool speedFromDistance; // the jump also sets walkSpeed (the story pair)
};

inline constexpr HartonGeometry STORY_ROUND{+1, 330, 30, 650, HartonGeometry::NO_EDGE, true};
inline constexpr HartonGeometry SHADOW_ROUND{-1, 410, 680, 150, 680, false};

}  // namespace morva::action::obj
