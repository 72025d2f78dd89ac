#pragma once
#include "enemies/common/LevelTable.h"

#include <cstdint>

namespace morva::action::obj {

// What one difficulty level gives the girl of the last extra stage.
struct MorvaLevel {
    int32_t hp = 0;
    double flareSpeed = 0.0;
    int32_t ballSpeed = 0;
    int32_t flarePower = 0;
    int32_t ballPower = 0;
};

// The powers do not climb with the level: the flare hits hardest at normal
// and the ball at hard, as the fight was tuned.
inline constexpr enemy::LevelTable<MorvaLevel> MORVA_LEVELS{{{
    {500, 6.0, 5, 1, 1},
    {750, 6.5, 6, 7, 3},
    {1000, 7.0, 7, 15, 6},
    {2000, 7.5, 8, 3, 8},
    {4000, 8.0, 8, 3, 2},
}}};

namespace morva_pictures {
inline constexpr const char16_t* STAND = u"image\\action\\morva\\morva_stand.kte";
inline constexpr const char16_t* DAMAGE = u"image\\action\\morva\\morva_damage.kte";
inline constexpr const char16_t* ATTACK = u"image\\action\\morva\\morva_attack.kte";
inline constexpr const char16_t* PLASMA_FIRE_SPARK = u"image\\action\\common\\effect_plasma_fire.kte";
inline constexpr const char16_t* SHOCK_SPARK = u"image\\action\\common\\effect_shock.kte";
inline constexpr const char16_t* FLARE = u"image\\action\\morva\\morva_flare.kte";
inline constexpr const char16_t* BALLS[] = {
    u"image\\action\\morva\\mari1.kte", u"image\\action\\morva\\mari2.kte", u"image\\action\\morva\\mari3.kte",
    u"image\\action\\morva\\mari4.kte", u"image\\action\\morva\\mari5.kte",
};
}  // namespace morva_pictures

}  // namespace morva::action::obj
