#pragma once
#include "enemies/common/LevelTable.h"

#include <array>
#include <cstdint>

namespace morva::action::obj {

// What one difficulty level gives KuroKaren. Her fire wheel and wind walls
// hit for 1 at every level; a fire shot hits for half of firePower.
struct KuroKarenLevel {
    int32_t hp = 0;
    double flareSpeed = 0.0;
    int32_t flarePower = 0;
    int32_t raikouhaPower = 0;
    int32_t firePower = 0;
    int32_t metsuPower = 0;
};

inline constexpr enemy::LevelTable<KuroKarenLevel> KURO_KAREN_LEVELS{{{
    {500, 6.0, 1, 1, 1, 1},
    {750, 6.5, 3, 2, 3, 2},
    {1000, 7.0, 5, 3, 4, 4},
    {2000, 7.5, 6, 5, 5, 5},
    {4000, 8.0, 10, 10, 10, 10},
}}};

namespace kuro_karen {

// A strike from above: the column it falls on and when it starts.
struct StrikePoint {
    int32_t x = 0;
    int32_t appearDelay = 0;
};

// The three strikes, by her facing. Facing left they are not the mirror of
// facing right: the last one falls at 300, not 400.
inline constexpr std::array<StrikePoint, 3> STRIKES_FACING_RIGHT{{{100, 0}, {700, 30}, {400, 60}}};
inline constexpr std::array<StrikePoint, 3> STRIKES_FACING_LEFT{{{700, 0}, {100, 30}, {300, 60}}};

// A wind wall beside her and when it rises.
struct WallPoint {
    int32_t offsetX = 0;
    int32_t riseDelay = 0;
};

inline constexpr std::array<WallPoint, 4> WIND_WALLS{{{70, 0}, {-70, 0}, {200, 30}, {-200, 30}}};

// Where a fire wheel burns, from the heroine's position.
struct WheelPoint {
    int32_t fromTargetX = 0;
    int32_t fromTargetY = 0;
};

inline constexpr std::array<WheelPoint, 3> FIRE_WHEELS{{{-100, 0}, {100, 0}, {0, -100}}};

// The two flares of each barrage volley, beside her.
inline constexpr std::array<int32_t, 2> FLARE_OFFSETS{-20, 20};

inline constexpr const char16_t* STRIKE_SOUND = u"sound/dageki.wav";
inline constexpr const char16_t* SLASH_SOUND = u"sound/zan1.wav";

}  // namespace kuro_karen

namespace kuro_karen_pictures {
inline constexpr const char16_t* STAND = u"image\\action\\karen\\kurokaren_stand.kte";
inline constexpr const char16_t* DEAD = u"image\\action\\karen\\kurokaren_dead.kte";
inline constexpr const char16_t* SKILL = u"image\\action\\karen\\kurokaren_skill.kte";
inline constexpr const char16_t* ATTACK = u"image\\action\\karen\\kurokaren_attack.kte";
inline constexpr const char16_t* PLASMA_FIRE_SPARK = u"image\\action\\common\\effect_plasma_fire.kte";
inline constexpr const char16_t* PLASMA_EARTH_SPARK = u"image\\action\\common\\effect_plasma_earth.kte";
inline constexpr const char16_t* SLASH_WIND_SPARK = u"image\\action\\common\\effect_slash_wind.kte";
inline constexpr const char16_t* FLARE = u"image\\action\\karen\\karen_flare.kte";
inline constexpr const char16_t* LAZER = u"image\\action\\karen\\lazer.kte";
inline constexpr const char16_t* FIRE = u"image\\action\\karen\\fire.kte";
inline constexpr const char16_t* FIRE_WHEEL = u"image\\action\\karen\\fire_wheel.ksf";
inline constexpr const char16_t* WIND = u"image\\action\\karen\\wind.ksf";
inline constexpr const char16_t* RAIKOUHA = u"image\\action\\karen\\raikouha.ksf";
}  // namespace kuro_karen_pictures

}  // namespace morva::action::obj
