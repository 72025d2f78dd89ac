#pragma once
#include "enemies/common/LevelTable.h"

#include <array>
#include <cstdint>

namespace morva::action::obj {

// What one difficulty level gives Grachia; her melee hits are the same at
// every level.
struct GrachiaLevel {
    int32_t hp = 0;
    float albtraumSpeed = 0.0F;
    int32_t batSpeed = 0;
    int32_t albtraumPower = 0;
    int32_t batPower = 0;
};

inline constexpr enemy::LevelTable<GrachiaLevel> GRACHIA_LEVELS{{{
    {500, 10.0F, 8, 1, 1},
    {1000, 10.5F, 9, 3, 3},
    {2000, 11.0F, 10, 6, 5},
    {3000, 11.5F, 11, 9, 7},
    {4000, 12.0F, 12, 12, 10},
}}};

// One bat of the swarm: when it shows itself and how far below her it flies.
struct GrachiaBat {
    int32_t appearDelay;
    int32_t dy;
};

inline constexpr std::array<GrachiaBat, 13> GRACHIA_BATS{{
    {0, -10}, {5, 5}, {10, -14}, {15, 10}, {20, -18}, {25, 16}, {30, 21},
    {60, -15}, {65, 17}, {70, -23}, {75, 5}, {80, -8}, {85, 0},
}};

// An orb of the barrage: dx behind her, dy below her, the jewel's flight.
// The first jewel has no flight at all: it arrives on its first update.
struct GrachiaBarrageOrb {
    int32_t dx;
    int32_t dy;
    int32_t frames;
};

inline constexpr std::array<GrachiaBarrageOrb, 10> GRACHIA_BARRAGE{{
    {30, -20, 0}, {25, -40, 10}, {10, -30, 20}, {40, -25, 30}, {35, -35, 40},
    {30, -20, 50}, {25, -40, 60}, {10, -30, 70}, {40, -25, 80}, {35, -35, 90},
}};
inline constexpr float GRACHIA_BARRAGE_PULL_X = 0.8F;
inline constexpr float GRACHIA_BARRAGE_PULL_Y = 0.7F;
// A draw at or under this sends the curve below her, above it over her.
inline constexpr int32_t GRACHIA_BARRAGE_DRAW_LIMIT = 50;

// An orb of the four-orb volley: its end ahead of her (forward toward her
// facing, negative behind her), the pull of its control point and the flight.
struct GrachiaVolleyOrb {
    int32_t forward;
    int32_t dy;
    float pullX;
    float pullY;
    int32_t frames;
};

inline constexpr std::array<GrachiaVolleyOrb, 4> GRACHIA_VOLLEY{{
    {-150, 100, 0.8F, 1.3F, 20},
    {150, 100, 0.8F, 1.3F, 40},
    {-60, 50, 0.6F, 1.3F, 60},
    {60, 90, 0.6F, 1.3F, 80},
}};

// An orb of the pinch volley: a fixed point of the room and the flight. The
// odd entries (the first, the third …) pull their curve away from their
// point across her, the even ones toward it.
struct GrachiaPinchOrb {
    int32_t x;
    int32_t y;
    int32_t frames;
};

inline constexpr std::array<GrachiaPinchOrb, 14> GRACHIA_PINCH_VOLLEY{{
    {334, 100, 10}, {434, 100, 20}, {234, 180, 30}, {534, 180, 40}, {134, 260, 50}, {634, 260, 60},
    {84, 340, 70}, {684, 340, 80}, {134, 420, 90}, {634, 420, 100}, {234, 500, 110}, {534, 500, 120},
    {334, 580, 130}, {434, 580, 140},
}};
inline constexpr float GRACHIA_PINCH_PULL_X = 0.8F;
inline constexpr float GRACHIA_PINCH_PULL_Y = 0.7F;

namespace grachia_pictures {
inline constexpr const char16_t* STAND = u"image\\action\\grachia\\grachia_stand.kte";
inline constexpr const char16_t* JUMP = u"image\\action\\grachia\\grachia_jump.kte";
inline constexpr const char16_t* ATTACK = u"image\\action\\grachia\\grachia_attack.kte";
inline constexpr const char16_t* DAMAGE = u"image\\action\\grachia\\grachia_damage.kte";
inline constexpr const char16_t* MAGIC = u"image\\action\\grachia\\grachia_magic.kte";
inline constexpr const char16_t* SCYTHE = u"image\\action\\grachia\\deth_sythe.kte";
inline constexpr const char16_t* BAT = u"image\\action\\grachia\\bat.kte";
inline constexpr const char16_t* PLASMA_DARK_SPARK = u"image\\action\\common\\effect_plasma_dark.kte";
inline constexpr const char16_t* SLASH_DARK_SPARK = u"image\\action\\common\\effect_slash_dark.kte";
inline constexpr const char16_t* JEWEL_DEATH = u"image\\action\\arfild\\jewel_death.kte";
inline constexpr const char16_t* ALBTRAUM = u"image\\action\\arfild\\albtraum.ksf";
}  // namespace grachia_pictures

}  // namespace morva::action::obj
