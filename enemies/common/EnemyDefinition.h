#pragma once
#include "action/obj/CharaPictures.h"
#include "action/obj/HitRect.h"
#include "enemies/common/LevelTable.h"

#include <cstdint>

namespace morva::action::obj::enemy {

// The geometry and motion constants a class's constructor stores.
struct EnemyBody {
    HitRect footRect;
    HitRect hitRect;  // the one hit rectangle; the body rectangle is the same
    int32_t gravity = 0;
    int32_t walkSpeed = 1;
    int32_t jumpPower = 0;
    int32_t jumpHoldFrames = 8;
    int32_t invincibleFrames = 30;
    int32_t searchRangeX = -1;
    int32_t searchRangeY = -1;
};

// What one level's set-up stores: hp and maxHp, with defence 0.
struct LevelValues {
    int32_t hp = 0;
};

// Everything an enemy class decides besides its behaviour, as constant data
// compiled into the program: its body, its pictures and how they are cut,
// its effect pictures, one set of values per level and its drops.
struct EnemyDefinition {
    EnemyBody body;
    CharaPictures pictures;
    PictureFile attack;
    // Single pictures (colour key from the top-left pixel), loaded in order;
    // null ends the list.
    const char16_t* effects[3] = {nullptr, nullptr, nullptr};
    // Whole pictures (a PictureFile without cells) shown as the file has
    // them, with no see-through colour.
    bool wholePicturesPlain = false;
    LevelTable<LevelValues> levels;
    int32_t itemPercent = 30;  // a Cherry when the draw 0..99 is below it; 100 always, without a draw
    int32_t spiritValue = 100;
};

}  // namespace morva::action::obj::enemy
