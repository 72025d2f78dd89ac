/*
 * Builds the red snake from its own definition and a bite of half-width 15, half-height 13 and
 * power 4.
 */
#include "enemies/ordinary/RedSnake.h"

#include "enemies/ordinary/SnakeDefinitions.h"

namespace morva::action::obj::enemy {

RedSnake::RedSnake(int32_t level) : Snake(level, RED_SNAKE_DEFINITION, {15, 13, 4}) {}

}  // namespace morva::action::obj::enemy
