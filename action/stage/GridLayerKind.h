#pragma once
#include <cstdint>

namespace morva::action::stage {

// How the grid-change log and the stage scripts name a grid of a room. There
// is no code 3: the exits of a room never change while it is played.
enum GridLayerKind : int32_t {
    LAYER_ASIBA = 1,
    LAYER_ENEMY = 2,
    LAYER_BACK_BACK = 4,
    LAYER_BACK_FRONT = 5,
    LAYER_FRONT_BACK = 6,
    LAYER_FRONT_FRONT = 7,
};

}  // namespace morva::action::stage
