#pragma once
#include "enemies/common/LevelTable.h"

#include <array>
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

// Where each spell puts its attacks and sends its jewels. Offsets "ahead"
// point the way he faces; control points are (a, b) pulls from his hand
// toward the jewel's end.
struct JewelPull {
    float a = 0.0F;
    float b = 0.0F;
};

// One fan of spell 2: its apex, where its jewel ends (0: at the apex) and
// the pull of the jewel's curve. The outer two fans come at low HP only.
struct FlameFan {
    int32_t apexAhead = 0;
    int32_t apexY = 0;
    int32_t jewelEndY = 0;
    JewelPull pull;
    bool lowHpOnly = false;
};

inline constexpr int32_t FLAME_FAN_JEWEL_FRAMES = 60;
inline constexpr int32_t FLAME_FAN_STEPS = 10;
inline constexpr int32_t FLAME_FAN_DELAY = 60;
inline constexpr int32_t FLAME_FAN_DELAY_STEP = 10;
inline constexpr int32_t FLAME_FAN_SPREAD = 30;

inline constexpr std::array<FlameFan, 5> FLAME_FANS{{
    {150, 250, 0, {0.7F, -1.5F}, false},
    {0, 300, 0, {-0.2F, 1.5F}, false},
    {-150, 250, 0, {0.7F, 1.5F}, false},
    {300, 250, 300, {0.7F, -1.5F}, true},
    {-300, 250, 300, {0.7F, 1.5F}, true},
}};

// One blade of spell 3, in casting order: the place of its row in the order
// drawn, the updates its jewel flies and which way (1 the way he faces, -1
// the other) the jewel's curve swings out. The second three come at low HP.
struct FrostBlade {
    int32_t orderIndex = 0;
    int32_t jewelFrames = 0;
    int32_t swing = 1;
    bool lowHpOnly = false;
};

inline constexpr int32_t FROST_ROW_GAP = 40;
inline constexpr int32_t FROST_LAUNCH_AHEAD = 10;
inline constexpr float FROST_SWING = 1.5F;
inline constexpr float FROST_PULL_B = 0.7F;
inline constexpr int32_t FROST_ORDER_DRAW_LIMIT = 50;

inline constexpr std::array<FrostBlade, 6> FROST_BLADES{{
    {0, 30, 1, false},
    {1, 45, -1, false},
    {2, 60, 1, false},
    {0, 75, 1, true},
    {1, 90, -1, true},
    {2, 105, 1, true},
}};

// One bar of spell 4: where it stands from the player, whether it is
// vertical (sweeping along x) and its speed in blitzSpeed units facing right
// and facing left. The lower bar comes at low HP only.
struct LightningBar {
    int32_t ahead = 0;
    int32_t offsetY = 0;
    bool vertical = false;
    int32_t speedFacingRight = 0;
    int32_t speedFacingLeft = 0;
    JewelPull pull;
    bool lowHpOnly = false;
};

inline constexpr int32_t LIGHTNING_JEWEL_FRAMES = 30;
inline constexpr float LIGHTNING_MAX_SCALE = 1.0F;

inline constexpr std::array<LightningBar, 4> LIGHTNING_BARS{{
    {120, -50, true, -1, 1, {1.5F, 0.7F}, false},
    {0, -150, false, 1, 1, {0.7F, -1.5F}, false},
    {-120, -50, true, 1, -1, {0.7F, 1.5F}, false},
    {0, 50, false, -1, -1, {0.7F, -1.5F}, true},
}};

// One orb of spell 5 per cast update, in order: its place from the player
// when he stands to the player's right (mirrored otherwise) and the pull of
// its jewel's curve.
struct NightmareOrb {
    int32_t offsetXWhenLeft = 0;
    int32_t offsetY = 0;
    JewelPull pull;
};

inline constexpr int32_t NIGHTMARE_JEWEL_FRAMES = 20;

inline constexpr std::array<NightmareOrb, 7> NIGHTMARE_ORBS{{
    {-100, -100, {0.8F, 1.3F}},
    {120, 50, {0.8F, 1.3F}},
    {-120, 0, {0.6F, 1.3F}},
    {90, -90, {0.3F, 1.3F}},
    {-70, 20, {1.2F, 1.1F}},
    {110, 0, {0.5F, 1.1F}},
    {-110, -30, {0.9F, 1.3F}},
}};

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
