#pragma once
#include "enemies/common/EnemyDefinition.h"

namespace morva::action::obj::enemy {

// The two snakes share their body and sheets; the red one is faster and
// tougher.
extern const EnemyDefinition SNAKE_DEFINITION;
extern const EnemyDefinition RED_SNAKE_DEFINITION;

inline constexpr const char16_t* SLASH_S_IMAGE = u"image\\action\\common\\effect_slash_s.kte";

}  // namespace morva::action::obj::enemy
