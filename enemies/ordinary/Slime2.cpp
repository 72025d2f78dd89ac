/*
 * Builds this slime from its own definition, whose spirit value is the largest of the four.
 */
#include "enemies/ordinary/Slime2.h"

#include "enemies/ordinary/SlimeDefinitions.h"

namespace morva::action::obj::enemy {

Slime2::Slime2(int32_t level) : DefinedEnemy(level, SLIME2_DEFINITION) {}

}  // namespace morva::action::obj::enemy
