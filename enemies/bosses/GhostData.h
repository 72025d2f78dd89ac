#pragma once
#include "action/obj/CharaPictures.h"
#include "enemies/common/LevelTable.h"

#include <cstdint>

namespace morva::action::obj {

// What one difficulty level gives a ghost; the columns one ghost does not
// use stay 0.
struct GhostLevel {
    int32_t hp = 0;
    double flareFallSpeed = 0.0;
    bool flarePersists = false;
    int32_t flareHitPeriod = 0;
    int32_t flarePower = 0;
    int32_t slashPower = 0;
    int32_t chaseHitPeriod = 0;
    int32_t chasePower = 0;
};

// Normal's black flares hit on every update they touch, unlike the levels
// either side of it: as the fight was tuned.
inline constexpr enemy::LevelTable<GhostLevel> GHOST_BLACK_LEVELS{{{
    {500, 2.5, true, 10, 1, 1, 0, 0},
    {750, 3.0, true, 5, 7, 5, 0, 0},
    {1000, 3.5, true, -1, 15, 10, 0, 0},
    {2000, 3.8, true, 3, 23, 15, 0, 0},
    {4000, 4.3, true, 2, 30, 20, 0, 0},
}}};

// The chase box grows weaker towards nightmare while it hits more often.
inline constexpr enemy::LevelTable<GhostLevel> GHOST_WHITE_LEVELS{{{
    {500, 2.5, false, -1, 1, 0, 10, 1},
    {750, 3.0, false, -1, 7, 0, 5, 5},
    {1000, 3.5, false, -1, 15, 0, 5, 5},
    {2000, 3.8, false, -1, 20, 0, 3, 3},
    {4000, 4.3, false, -1, 30, 0, 2, 3},
}}};

namespace ghost_pictures {
inline constexpr const char16_t* FLARE_SPARK = u"image\\action\\common\\effect_plasma_fire.kte";
inline constexpr const char16_t* SLASH_SPARK = u"image\\action\\common\\effect_slash_dark.kte";
inline constexpr const char16_t* CHASE_SPARK = u"image\\action\\common\\effect_shock.kte";
inline constexpr const char16_t* FLARE_BLUE = u"image\\action\\enemy\\ghost_flare_blue.ksf";
inline constexpr const char16_t* FLARE_WHITE = u"image\\action\\enemy\\ghost_flare.ksf";
inline constexpr const char16_t* FAN = u"image\\action\\enemy\\ghost_slash.kte";
inline constexpr const char16_t* SLASH = u"image\\action\\enemy\\ghost_slashH.kte";
inline constexpr const char16_t* BLACK = u"image\\action\\enemy\\ghost_black.kte";
inline constexpr const char16_t* BLACK_DAMAGE = u"image\\action\\enemy\\ghost_black_damage.kte";
inline constexpr const char16_t* BLACK_ATTACK = u"image\\action\\enemy\\ghost_black_attack.kte";
inline constexpr const char16_t* WHITE = u"image\\action\\enemy\\ghost_white.kte";
inline constexpr const char16_t* WHITE_DAMAGE = u"image\\action\\enemy\\ghost_white_damage.kte";
inline constexpr const char16_t* WHITE_ATTACK = u"image\\action\\enemy\\ghost_white_attack.kte";
inline constexpr const char16_t* WHITE_TACKLE = u"image\\action\\enemy\\ghost_white_tackle.kte";
}  // namespace ghost_pictures

// What one ghost has of its own besides its cycle and its floor attack.
struct GhostProfile {
    CharaPictures pictures;  // each pose a single picture, no aura
    const char16_t* attackPicture;
    const char16_t* floorSpark;  // the spark of the floor attack's hits
    const char16_t* flarePicture;
    int32_t flareHalfSize;  // the flare's hit box reaches this far each way
    const enemy::LevelTable<GhostLevel>* levels;
};

inline constexpr GhostProfile GHOST_BLACK_PROFILE{
    threePicturePoses({ghost_pictures::BLACK}, {ghost_pictures::BLACK_DAMAGE}, {ghost_pictures::BLACK_ATTACK}),
    ghost_pictures::BLACK_ATTACK,
    ghost_pictures::SLASH_SPARK,
    ghost_pictures::FLARE_BLUE,
    15,
    &GHOST_BLACK_LEVELS,
};

inline constexpr GhostProfile GHOST_WHITE_PROFILE{
    threePicturePoses({ghost_pictures::WHITE}, {ghost_pictures::WHITE_DAMAGE}, {ghost_pictures::WHITE_ATTACK}),
    ghost_pictures::WHITE_TACKLE,
    ghost_pictures::CHASE_SPARK,
    ghost_pictures::FLARE_WHITE,
    10,
    &GHOST_WHITE_LEVELS,
};

}  // namespace morva::action::obj
