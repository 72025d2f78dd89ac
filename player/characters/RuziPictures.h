#pragma once
#include "action/obj/CharaPictures.h"

#include <array>
#include <cstdint>

namespace morva::action::obj {

// Every picture and sound Ruzi loads, and how each is cut.
struct RuziPictures {
    // Pose sheets are 128 x 128 cells.
    static constexpr int32_t CELL = 128;

    // The pose pictures, registered in the texture map.
    static const CharaPictures POSES;
    static const PictureFile LIBERATE_POSE;
    static const PictureFile DASH;
    static const PictureFile DASH_ATTACK;
    static const PictureFile SOAK;
    static const PictureFile SKILL_N_EFFECT;

    // The skill-name banners in the order N, F, D, U, JN, JF, JD, JU.
    static const std::array<const char16_t*, 8> SKILL_NAMES;

    // The attack and skill pictures, each read into a record of Ruzi's own.
    enum Attack : int32_t {
        ATK_N1,
        ATK_N2,
        ATK_N3,
        ATK_F,
        ATK_U,
        ATK_D,
        DASH_ATK,
        JUMP_ATK1,
        JUMP_ATK2,
        ATK_JUMP_F,
        ATK_JUMP_U,
        ATK_JUMP_D,
        SKILL_1,
        SKILL_F,
        SKILL_D,
        SKILL_U,
        SKILL_JN,
        SKILL_JF,
        SKILL_JD,
        SKILL_JU,
        ATTACK_COUNT,
    };
    static const std::array<PictureFile, ATTACK_COUNT> ATTACKS;

    // The effect pictures, each read into a record of Ruzi's own.
    enum Effect : int32_t {
        SPARK,
        SPARK2,
        FIRE_SPARK,
        CROSS_FIRE_SPARK,
        DARK_SPARK,
        ATTACK_DOWN_EFFECT,
        FORWARD_EFFECT1,
        FORWARD_EFFECT2,
        SKILL_D_EFFECT2,
        SKILL_D_EFFECT3,
        SKILL_D_EFFECT4,
        SKILL_D_EFFECT5,
        SKILL_D_EFFECT6,
        SKILL_D_EFFECT7,
        SKILL_U_EFFECT,
        SKILL_JF_EFFECT,
        PLASMA_EFFECT,
        SKILL_JD_EFFECT1,
        SKILL_JD_EFFECT2,
        EFFECT_COUNT,
    };
    static constexpr int32_t SKILL_D_EFFECT_COUNT = 6;
    static const std::array<PictureFile, EFFECT_COUNT> EFFECTS;

    // The slash sounds zan1 .. zan5, from the sound cache.
    static const std::array<const char16_t*, 5> ZAN_SOUNDS;
};

}  // namespace morva::action::obj
