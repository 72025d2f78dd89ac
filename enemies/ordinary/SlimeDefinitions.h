#pragma once
#include "enemies/common/EnemyDefinition.h"

namespace morva::action::obj::enemy {

// The four slimes share their body and sheets; they differ in pictures,
// speeds, hit points and spirit value.
extern const EnemyDefinition SLIME1_DEFINITION;
extern const EnemyDefinition SLIME2_DEFINITION;
extern const EnemyDefinition SLIME_RED_DEFINITION;
extern const EnemyDefinition SLIME_YELLOW_DEFINITION;

inline constexpr const char16_t* SHOCK_IMAGE = u"image\\action\\common\\effect_shock.kte";
inline constexpr const char16_t* SLIME_BULLET_IMAGE = u"image\\action\\enemy\\slime_bullet.kte";

}  // namespace morva::action::obj::enemy
