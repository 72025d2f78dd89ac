/*
 * Builds the dark wolf from its own definition, with attribute 512, subtractive sparks, the attack
 * animation on all three claws and its own claw picture.
 */
#include "enemies/ordinary/WolfDark.h"

#include "enemies/ordinary/LoopEnemyDefinitions.h"

namespace morva::action::obj::enemy {

WolfDark::WolfDark(int32_t level) : Wolf(level, WOLF_DARK_DEFINITION, {512, DRAW_SUBTRACT, true}) {}

const char16_t* WolfDark::getClawImage() { return WOLF_DARK_CLAW_IMAGE; }

}  // namespace morva::action::obj::enemy
