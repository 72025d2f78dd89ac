/*
 * Gives each motion state a bit of its own, so one word can hold several at once and a mask such
 * as MS_DAMAGE | MS_MAGIC, 0x80040, can name two together.
 */
#pragma once
#include <cstdint>

namespace morva::action::obj {

// The bits of an object's motion-state word.
enum MotionState : int32_t {
    MS_STAND = 0x1,
    MS_INVINCIBLE = 0x2,
    MS_MOVE = 0x4,
    MS_JUMP = 0x8,
    MS_SQUAT = 0x10,
    MS_DASH = 0x20,
    MS_DAMAGE = 0x40,
    MS_DOWN = 0x80,
    MS_DEAD = 0x100,
    MS_DISAPPEAR = 0x200,
    MS_PINCH = 0x400,
    MS_SOAK = 0x800,
    MS_LIBERATION_START = 0x1000,
    MS_LIBERATION = 0x2000,
    MS_HELP = 0x4000,
    MS_ATTACK = 0x8000,
    MS_DASH_ATTACK = 0x10000,
    MS_SKILL = 0x20000,
    MS_HEAL = 0x40000,
    MS_MAGIC = 0x80000,
    MS_SUPER_ARMOR = 0x100000,
};

}  // namespace morva::action::obj
