/*
 * Holds the fixed numbers and picture paths of the boss Arfild, with one table row for each
 * difficulty level. The rows are filled by position, so the order of the struct's fields and of
 * the values in each row must change together. ArfildTrue loads and looks up several of the effect
 * pictures under these same paths, so a changed path reaches both forms.
 */
#pragma once
#include "enemies/common/LevelTable.h"

#include <cstdint>

namespace morva::action::obj {

// What one difficulty level gives Arfild.
struct ArfildLevel {
    int32_t hp = 0;
    float hellFireSpeed = 0.0F;
    int32_t blitzSpeed = 0;
    int32_t blitzFrames = 0;
    int32_t windHitInterval = 0;
    int32_t blitzHitInterval = 0;
    int32_t hellFirePower = 0;
    // Wind power does not climb with the level: the rows give 1, 5, 3, 3, 3.
    int32_t windPower = 0;
    int32_t blitzPower = 0;
    int32_t flamePower = 0;
    // Must stay within Arfild::MAX_POSITIONS, 11, the size of the array that holds the points; the
    // rows give 5 to 9.
    int32_t positionCount = 0;
};

// Nightmare's flames are weaker than hard's and hard's bar hits on every
// update: both are as the fight was tuned.
inline constexpr enemy::LevelTable<ArfildLevel> ARFILD_LEVELS{{{
    {500, 5.0F, 1, 120, 5, 5, 1, 1, 1, 1, 5},
    {800, 7.0F, 1, 140, 4, 4, 3, 5, 1, 3, 6},
    {1700, 10.0F, 1, 150, 3, 3, 5, 3, 1, 4, 7},
    {2500, 12.0F, 2, 150, 2, 1, 8, 3, 2, 5, 8},
    {4000, 15.0F, 2, 120, 2, 3, 10, 3, 3, 1, 9},
}}};

namespace arfild_pictures {
inline constexpr const char16_t* STAND = u"image\\action\\arfild\\arfild_stand.kte";
inline constexpr const char16_t* MAGIC = u"image\\action\\arfild\\arfild_magic.kte";
inline constexpr const char16_t* DAMAGE = u"image\\action\\arfild\\arfild_damage.kte";
inline constexpr const char16_t* SLASH_WIND_SPARK = u"image\\action\\common\\effect_slash_wind.kte";
inline constexpr const char16_t* PLASMA_FIRE_SPARK = u"image\\action\\common\\effect_plasma_fire.kte";
inline constexpr const char16_t* PLASMA_EARTH_SPARK = u"image\\action\\common\\effect_plasma_earth.kte";
inline constexpr const char16_t* PLASMA_DARK_SPARK = u"image\\action\\common\\effect_plasma_dark.kte";
inline constexpr const char16_t* FLY_FIRE = u"image\\action\\arfild\\fly_fire.kte";
inline constexpr const char16_t* WIND = u"image\\action\\arfild\\wind.ksf";
inline constexpr const char16_t* LIGHT = u"image\\action\\arfild\\light.ksf";
inline constexpr const char16_t* BLITZ = u"image\\action\\arfild\\blitzH.ksf";
inline constexpr const char16_t* FLAME = u"image\\action\\arfild\\flame.kte";
}  // namespace arfild_pictures

}  // namespace morva::action::obj
