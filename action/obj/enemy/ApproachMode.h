#pragma once
#include <cstdint>

namespace morva::action::obj::enemy {

// What an enemy is doing, as its thinking sees it.
enum ApproachMode : int32_t {
    MODE_IDLE = 0x35000,  // not started, dying, or after a boss's killing blow
    MODE_WAIT = 0x35001,
    MODE_APPROACH = 0x35002,
    MODE_ATTACK = 0x35003,
    MODE_RECOVER = 0x35004,
    MODE_COOL_DOWN = 0x35005,
};

}  // namespace morva::action::obj::enemy
