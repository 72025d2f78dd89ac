#pragma once
#include "enemies/ordinary/Snake.h"

namespace morva::action::obj::enemy {

// The snake twice as fast, with more hit points and stronger, larger bites.
class RedSnake : public Snake {
public:
    explicit RedSnake(int32_t level);
};

}  // namespace morva::action::obj::enemy
