#pragma once
#include "action/obj/CharaPictures.h"
#include "enemies/common/JoinedPath.h"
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
    PictureFile roll;  // the throwing pose
    const char16_t* scythe = nullptr;
    int32_t scytheHover = 0;
    int32_t scytheFlightTime = 0;
    int32_t scytheRange = 0;
    enemy::LevelTable<HartonLevel> levels;
};

// The folders of the sisters' pictures: the story pair's and the shadows'.
// A pair's two sisters differ there only by their name.
inline constexpr enemy::PathPart STORY_PAIR_FOLDER{u"image\\action\\melmil\\"};
inline constexpr enemy::PathPart SHADOW_PAIR_FOLDER{u"image\\action\\shadow\\"};

// A sister's poses: her pictures, named after her, in her pair's folder.
template <enemy::PathPart Folder, enemy::PathPart Sister>
constexpr void setSisterPoses(HartonData& d)
{
    d.stand = {enemy::JOINED_PATH<Folder, Sister, u"_stand.kte">.data(), 128, 128, 13};
    d.walk = {enemy::JOINED_PATH<Folder, Sister, u"_move.kte">.data(), 128, 128, 4};
    d.jump = {enemy::JOINED_PATH<Folder, Sister, u"_jump.kte">.data(), 128, 128, 2};
    d.damage = {enemy::JOINED_PATH<Folder, Sister, u"_damage.kte">.data(), 0, 0, -1};
    d.dead = {enemy::JOINED_PATH<Folder, Sister, u"_dead.kte">.data(), 128, 128, 16};
    d.magic = {enemy::JOINED_PATH<Folder, Sister, u"_magic.kte">.data(), 128, 128, 2};
    d.roll = {enemy::JOINED_PATH<Folder, Sister, u"_attack_roll.kte">.data(), 128, 128, 2};
}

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
