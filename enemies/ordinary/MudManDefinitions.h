#pragma once
#include "enemies/common/EnemyDefinition.h"

namespace morva::action::obj::enemy {

// The four mud men share their body; each is read from whole pictures.
extern const EnemyDefinition MUD_MAN_DEFINITION;
extern const EnemyDefinition MUD_MAN_BLUE_DEFINITION;
extern const EnemyDefinition MUD_MAN_TYPE_S_DEFINITION;
extern const EnemyDefinition MUD_MAN_TYPE_S2_DEFINITION;

inline constexpr const char16_t* PUNCH_IMAGE = u"image\\action\\enemy\\punch.kte";

}  // namespace morva::action::obj::enemy
