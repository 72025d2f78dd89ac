#pragma once
#include "enemies/common/LevelTable.h"

#include <cstdint>

namespace morva::action::obj {

// What one difficulty level gives the true form of Arfild. His melee hits
// are the same at every level.
struct ArfildTrueLevel {
    int32_t hp = 0;
    int32_t windCutterSpin = 0;
    float friesSpeed = 0.0F;
    int32_t blitzSpeed = 0;
    int32_t blitzFrames = 0;
    float zanWaveSpeed = 0.0F;
    float zanWaveDecel = 0.0F;
    int32_t zanWaveRun = 0;
    float albtraumSpeed = 0.0F;
    int32_t zanWaveHitInterval = 0;
    int32_t windCutterHitInterval = 0;
    int32_t friesHitInterval = 0;
    int32_t blitzHitInterval = 0;
    int32_t zanWavePower = 0;
    int32_t windCutterPower = 0;
    int32_t friesPower = 0;
    int32_t blitzPower = 0;
    int32_t flamePower = 0;
    int32_t albtraumPower = 0;
};

inline constexpr enemy::LevelTable<ArfildTrueLevel> ARFILD_TRUE_LEVELS{{{
    {900, 5, 8.0F, 1, 120, 5.0F, 5.0F, 30, 9.0F, 5, 5, 3, 5, 1, 1, 1, 1, 1, 1},
    {1000, 6, 9.0F, 1, 140, 6.0F, 6.0F, 30, 9.5F, 4, 4, 3, 4, 2, 2, 1, 1, 5, 6},
    {1700, 7, 10.0F, 1, 150, 8.0F, 8.0F, 40, 10.0F, 5, 3, 3, 3, 3, 3, 2, 2, 10, 12},
    {2500, 9, 11.0F, 2, 150, 9.0F, 9.0F, 50, 11.0F, 3, 2, 2, 1, 5, 5, 3, 3, 15, 18},
    {4000, 10, 12.0F, 2, 120, 10.0F, 10.0F, 50, 12.0F, 3, 2, 1, 3, 6, 6, 4, 4, 20, 24},
}}};

namespace arfild_true_pictures {
inline constexpr const char16_t* STAND = u"image\\action\\arfild\\arfildTrue_stand.kte";
inline constexpr const char16_t* COMBO2 = u"image\\action\\arfild\\arfildTrue_rengeki2.kte";
inline constexpr const char16_t* SLASH = u"image\\action\\arfild\\arfildTrue_zan.kte";
inline constexpr const char16_t* THRUST = u"image\\action\\arfild\\arfildTrue_tuki.kte";
inline constexpr const char16_t* DAMAGE = u"image\\action\\arfild\\arfildTrue_damage.kte";
inline constexpr const char16_t* MAGIC = u"image\\action\\arfild\\arfildTrue_magic.kte";
inline constexpr const char16_t* COMBO1 = u"image\\action\\arfild\\arfildTrue_rengeki1.kte";
inline constexpr const char16_t* SLASH_WATER_SPARK = u"image\\action\\common\\effect_slash_water.kte";
inline constexpr const char16_t* SLASH_DARK_SPARK = u"image\\action\\common\\effect_slash_dark.kte";
inline constexpr const char16_t* SLASH1 = u"image\\action\\arfild\\effect_arfildTrue_slash1.ksf";
inline constexpr const char16_t* SLASH2 = u"image\\action\\arfild\\effect_arfildTrue_slash2.ksf";
inline constexpr const char16_t* ATTACK1 = u"image\\action\\arfild\\effect_arfildTrue_attack1.ksf";
inline constexpr const char16_t* ATTACK2 = u"image\\action\\arfild\\effect_arfildTrue_attack2.ksf";
inline constexpr const char16_t* WIND_CUTTER = u"image\\action\\arfild\\wind_cutter.ksf";
inline constexpr const char16_t* FREEZE = u"image\\action\\melmil\\freeze3.kte";
inline constexpr const char16_t* ALBTRAUM = u"image\\action\\arfild\\albtraum.ksf";
inline constexpr const char16_t* BLITZ_V = u"image\\action\\arfild\\blitzV.ksf";
inline constexpr const char16_t* JEWEL_FIRE = u"image\\action\\arfild\\jewel_fire.kte";
inline constexpr const char16_t* JEWEL_WIND = u"image\\action\\arfild\\jewel_wind.kte";
inline constexpr const char16_t* JEWEL_WATER = u"image\\action\\arfild\\jewel_water.kte";
inline constexpr const char16_t* JEWEL_EARTH = u"image\\action\\arfild\\jewel_earth.kte";
inline constexpr const char16_t* JEWEL_DEATH = u"image\\action\\arfild\\jewel_death.kte";
}  // namespace arfild_true_pictures

}  // namespace morva::action::obj
