#pragma once
#include <cstdint>

namespace morva::action::obj {

// What an action object is; decides the list it lives in and who it may touch.
enum ObjectKind : int32_t {
    KIND_EFFECT = 0x10000,
    KIND_PLAYER = 0x10001,
    KIND_ENEMY = 0x10002,
    KIND_PLAYER_ATTACK = 0x10003,
    KIND_ENEMY_ATTACK = 0x10004,
    KIND_PARTNER = 0x10005,
    KIND_ITEM = 0x10006,  // the only kind that may touch an invincible object
    KIND_SPIRIT = 0x10007,
    KIND_SPIRIT_RECEIVER = 0x10008,
};

}  // namespace morva::action::obj
