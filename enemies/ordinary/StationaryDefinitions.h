/*
 * Declares the definitions of the flower and the traps, together with the picture paths they are
 * built from. The paths are inline constexpr, so the sources including them share one definition,
 * and a changed path reaches the definitions and the enemy classes together.
 */
#pragma once
#include "enemies/common/EnemyDefinition.h"

namespace morva::action::obj::enemy {

// The flower in disguise and the three traps: bodies, pictures, hit points
// and drops.
extern const EnemyDefinition DUMMY_FLOWER_DEFINITION;
extern const EnemyDefinition TRAP_GENERATOR_DEFINITION;
extern const EnemyDefinition TRAP_NEEDLE_DEFINITION;
extern const EnemyDefinition TRAP_NEEDLE_R_DEFINITION;

// Not named by DUMMY_FLOWER_DEFINITION, whose poses use other pictures.
inline constexpr const char16_t* DUMMY_FLOWER_IMAGE = u"image\\action\\enemy\\dummy_flower.kte";
inline constexpr const char16_t* FLOWER_CUTTER_IMAGE = u"image\\action\\enemy\\dummy_flower_cutter.kte";
inline constexpr const char16_t* CROSS_WIND_SPARK_IMAGE = u"image\\action\\common\\effect_slash_cross_wind_s.kte";
// Serves every pose in the definition and is also the turret's dormant picture.
inline constexpr const char16_t* TRAP_GENERATOR_IMAGE = u"image\\action\\enemy\\trap_generator.kte";
inline constexpr const char16_t* TRAP_SHOT_IMAGE = u"image\\action\\enemy\\trap1.kte";
inline constexpr const char16_t* SLASH_SPARK_IMAGE = u"image\\action\\common\\effect_slash.kte";
inline constexpr const char16_t* TRAP_NEEDLE_IMAGE = u"image\\action\\enemy\\trap_needle.kte";
inline constexpr const char16_t* TRAP_NEEDLE_R_IMAGE = u"image\\action\\enemy\\trap_needleR.kte";
inline constexpr const char16_t* SLASH_CROSS_SPARK_IMAGE = u"image\\action\\common\\effect_slash_cross.kte";

}  // namespace morva::action::obj::enemy
