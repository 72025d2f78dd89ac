#pragma once
#include "enemies/common/LevelTable.h"

#include <cstdint>

namespace morva::action::obj {

// What one difficulty level gives Blood or its shadow.
struct BloodLevel {
    int32_t hp = 0;
    int32_t dashSpeed = 0;
    float burstSpeed = 0.0F;
    int32_t burstStepInterval = 0;
    int32_t burstLife = 0;
    int32_t towerHitInterval = 0;
    int32_t burstPower = 0;  // also the burst's stun frames
    int32_t towerPower = 0;
    int32_t flamePower = 0;
};

// The sprite sheets of one of the two: the stand sheet doubles as both jump
// pictures; attack1 is the first slash, attack2 the second, bite the bite.
struct BloodSheets {
    const char16_t* stand;
    const char16_t* dash;
    const char16_t* damage;
    const char16_t* dead;
    const char16_t* magic;
    const char16_t* attack1;
    const char16_t* attack2;
    const char16_t* bite;
};

// Everything the story boss and its shadow do differently, as data; the
// rules of their bases (low HP, spirits, the killing blow) come with the base.
struct BloodProfile {
    // The caption of the box for a spell kind that cannot occur.
    const char16_t* magicCaption;
    // A dash starts on the wait call whose count taken reaches this.
    int32_t waitCalls;
    // The decision after a dash comes when the standing count taken reaches this.
    int32_t standUpdates;
    // Blood keeps its second and third strike pictures and its effect
    // pictures to itself; the shadow shares them through the texture map.
    bool ownsPictures;
    BloodSheets sheets;
    enemy::LevelTable<BloodLevel> levels;
};

extern const BloodProfile BLOOD_PROFILE;
extern const BloodProfile SHADOW_BLOOD_PROFILE;

// The pictures both share.
namespace blood_pictures {
inline constexpr const char16_t* AURA = u"image\\action\\common\\effect_magic_aura_fire.kte";
inline constexpr const char16_t* CIRCLE_IN = u"image\\action\\common\\magic_square_arm_fire_in.kte";
inline constexpr const char16_t* CIRCLE_OUT = u"image\\action\\common\\magic_square_arm_fire_out.kte";
inline constexpr const char16_t* FIRE_SLASH_SPARK = u"image\\action\\common\\effect_slash_fire.kte";
inline constexpr const char16_t* DARK_SLASH_SPARK = u"image\\action\\common\\effect_slash_dark.kte";
inline constexpr const char16_t* FIRE_SPARK = u"image\\action\\common\\effect_plasma_fire.kte";
inline constexpr const char16_t* BLOOD = u"image\\action\\blood\\blood.kte";
inline constexpr const char16_t* BURST_CORE = u"image\\action\\blood\\flareBlast_core.kte";
inline constexpr const char16_t* BURST_BURN = u"image\\action\\blood\\flareBlast_burn.kte";
inline constexpr const char16_t* TOWER = u"image\\action\\blood\\flameTower.kte";
inline constexpr const char16_t* FLAME = u"image\\action\\blood\\flame.kte";
}  // namespace blood_pictures

}  // namespace morva::action::obj
