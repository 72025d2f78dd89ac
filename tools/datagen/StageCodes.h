#pragma once
#include <cstdint>

namespace morva::datagen {

// The numbers a stage plan is written in: a room's cells by the collision
// code the game reads, and the enemies by the id its factory makes them by.

// A cell's side in pixels.
inline constexpr int32_t TILE = 32;
// The collision codes.
inline constexpr int32_t EMPTY = 0;
inline constexpr int32_t FOOTHOLD = 1;
inline constexpr int32_t SOLID = 2;
inline constexpr int32_t SLOPE_UP = 3;
inline constexpr int32_t SLOPE_DOWN = 4;
inline constexpr int32_t SLOPE_UP_LOWER = 5;
inline constexpr int32_t SLOPE_UP_UPPER = 6;
inline constexpr int32_t SLOPE_DOWN_UPPER = 7;
inline constexpr int32_t SLOPE_DOWN_LOWER = 8;
inline constexpr int32_t CEILING_DOWN = 9;
inline constexpr int32_t CEILING_UP = 10;
inline constexpr int32_t WATER = 15;
// The width of the ledge under a raised exit.
inline constexpr int32_t LEDGE_WIDTH = 3;

// The enemy ids, as the game's factory numbers them.
inline constexpr int32_t SLIME1 = 1;
inline constexpr int32_t KILLER_BEE = 2;
inline constexpr int32_t SNAKE = 3;
inline constexpr int32_t CENTIPEDE = 4;
inline constexpr int32_t SNAKE_RED = 5;
inline constexpr int32_t MAGICIAN_MUD_MAN = 6;
inline constexpr int32_t MAGICIAN_MUD_MAN2 = 7;
inline constexpr int32_t SLIME2 = 8;
inline constexpr int32_t SLIME_YELLOW = 10;
inline constexpr int32_t SLIME_RED = 11;
inline constexpr int32_t KILLER_BEE_PURPLE = 12;
inline constexpr int32_t KILLER_BEE_RED = 13;
inline constexpr int32_t CENTIPEDE_BLUE = 14;
inline constexpr int32_t DUMMY_FLOWER = 9;
inline constexpr int32_t MAGICIAN_WIND = 16;
inline constexpr int32_t MAGICIAN_ICE = 17;
inline constexpr int32_t MAGICIAN_FIRE = 18;
inline constexpr int32_t MAGICIAN_LIGHT = 19;
inline constexpr int32_t MAGICIAN_DARK = 20;
inline constexpr int32_t WOLF = 21;
inline constexpr int32_t WOLF_DARK = 22;
inline constexpr int32_t MUD_MAN_SMALL = 23;
inline constexpr int32_t MUD_MAN_SMALL_BLUE = 24;
// The turrets by the direction of their shots, and the needle strips.
inline constexpr int32_t TRAP_UP_LEFT = 25;
inline constexpr int32_t TRAP_UP = 26;
inline constexpr int32_t TRAP_UP_RIGHT = 27;
inline constexpr int32_t TRAP_LEFT = 28;
inline constexpr int32_t TRAP_RIGHT = 29;
inline constexpr int32_t TRAP_DOWN = 30;
inline constexpr int32_t TRAP_NEEDLE = 31;
inline constexpr int32_t TRAP_NEEDLE_REVERSE = 32;

}  // namespace morva::datagen
