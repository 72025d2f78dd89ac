#pragma once
#include "enemies/common/LevelTable.h"

#include <cstdint>

namespace morva::action::obj {

// What one difficulty level gives Berferm or its shadow.
struct BerfermLevel {
    int32_t hp = 0;
    float fireSpeed = 0.0F;
    float waveSpeed = 0.0F;
    float waveDeceleration = 0.0F;
    int32_t waveDecayDelay = 0;
    int32_t waveHitInterval = 0;
    int32_t holeHitInterval = 0;
    int32_t firePower = 0;
    int32_t wavePower = 0;
    int32_t holePower = 0;
};

// The sprite sheets of one of the two; the stand sheet is also the walk one.
struct BerfermSheets {
    const char16_t* stand;
    const char16_t* rise;  // the jump-up picture
    const char16_t* drop;  // the jump-down picture
    const char16_t* damage;
    const char16_t* dead;
    const char16_t* magic;
    const char16_t* attack;
    const char16_t* kill;  // the sweeping strike's pose
};

// Everything the story boss and its shadow do differently, as data.
struct BerfermProfile {
    const char16_t* attackCaption;
    const char16_t* magicCaption;
    // The rise starts on the idle update whose count taken reaches this.
    int32_t idleUpdates;
    // Berferm keeps its kill pose to itself; the shadow registers it.
    bool ownsKillPicture;
    BerfermSheets sheets;
    enemy::LevelTable<BerfermLevel> levels;
};

extern const BerfermProfile BERFERM_PROFILE;
extern const BerfermProfile SHADOW_BERFERM_PROFILE;

// The pictures both share.
namespace berferm_pictures {
inline constexpr const char16_t* AURA = u"image\\action\\common\\effect_magic_aura_dark.kte";
inline constexpr const char16_t* CIRCLE_IN = u"image\\action\\common\\magic_square_arm_dark_in.kte";
inline constexpr const char16_t* CIRCLE_OUT = u"image\\action\\common\\magic_square_arm_dark_out.kte";
inline constexpr const char16_t* SLASH_SPARK = u"image\\action\\common\\effect_slash_dark.kte";
inline constexpr const char16_t* PLASMA_SPARK = u"image\\action\\common\\effect_plasma_dark.kte";
inline constexpr const char16_t* FIRE = u"image\\action\\berferm\\hell_fire.kte";
inline constexpr const char16_t* HOLE = u"image\\action\\berferm\\blackHoll.ksf";
inline constexpr const char16_t* KILL_EFFECT = u"image\\action\\berferm\\kill.ksf";
inline constexpr const char16_t* ZAN_EFFECT = u"image\\action\\berferm\\effect_zan.ksf";
inline constexpr const char16_t* WAVE = u"image\\action\\berferm\\effect_zan_wave.kte";
inline constexpr const char16_t* KILL_FRONT = u"image\\action\\berferm\\kill_zan_front.ksf";
inline constexpr const char16_t* KILL_UP = u"image\\action\\berferm\\kill_zan_up.ksf";
}  // namespace berferm_pictures

}  // namespace morva::action::obj
