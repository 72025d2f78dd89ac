#pragma once
#include "enemies/common/EnemyDefinition.h"

namespace morva::action::obj::enemy {

// The centipedes and the wolves: patrolling enemies that bite or claw
// whatever comes close.
extern const EnemyDefinition CENTIPEDE_DEFINITION;
extern const EnemyDefinition CENTIPEDE_BLUE_DEFINITION;
extern const EnemyDefinition WOLF_DEFINITION;
extern const EnemyDefinition WOLF_DARK_DEFINITION;

inline constexpr const char16_t* SLASH_CROSS_IMAGE = u"image\\action\\common\\effect_slash_cross.kte";
inline constexpr const char16_t* SMALL_SLASH_CROSS_IMAGE = u"image\\action\\common\\effect_slash_cross_s.kte";
inline constexpr const char16_t* SLASH_IMAGE = u"image\\action\\common\\effect_slash.kte";
inline constexpr const char16_t* WOLF_CLAW_IMAGE = u"image\\action\\enemy\\wolf_claw.kte";
inline constexpr const char16_t* WOLF_DARK_CLAW_IMAGE = u"image\\action\\enemy\\wolf_claw_dark.ksf";

// The power of each claw per level. Nightmare's is one and a half times
// hard's, as the wolves' hit points grow from hard to nightmare.
inline constexpr LevelTable<int32_t> CLAW_POWERS{{3, 4, 5, 8, 12}};

}  // namespace morva::action::obj::enemy
