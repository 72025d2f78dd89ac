#pragma once
#include "enemies/common/EnemyDefinition.h"

namespace morva::action::obj::enemy {

// The three killer bees share their body and sheets; they differ in
// pictures, search range and spirit value.
extern const EnemyDefinition KILLER_BEE_DEFINITION;
extern const EnemyDefinition KILLER_BEE_PURPLE_DEFINITION;
extern const EnemyDefinition KILLER_BEE_RED_DEFINITION;

inline constexpr const char16_t* SLASH_CROSS_S_IMAGE = u"image\\action\\common\\effect_slash_cross_s.kte";
inline constexpr const char16_t* SLASH_CROSS_WATER_S_IMAGE = u"image\\action\\common\\effect_slash_cross_water_s.kte";
inline constexpr const char16_t* SLASH_CROSS_FIRE_S_IMAGE = u"image\\action\\common\\effect_slash_cross_fire_s.kte";
inline constexpr const char16_t* NEEDLE_IMAGE = u"image\\action\\enemy\\needle.kte";

// KillerBeePurple's degrees between the needles of its ring, per level.
inline constexpr LevelTable<int32_t> RING_STEPS{{90, 60, 45, 30, 18}};
// KillerBeeRed's per-level speed, which its chase does not use.
inline constexpr LevelTable<float> RED_BEE_LEVEL_SPEEDS{{3.0F, 3.5F, 4.0F, 4.5F, 5.5F}};

}  // namespace morva::action::obj::enemy
