#pragma once
#include "adventure/Picture.h"
#include "adventure/effect/DirectEffect.h"

#include <memory>

namespace kado::adv::cmp {

// One character picture on screen, with at most one effect of its own.
struct CharaSlot {
    bool visible = false;
    bool dropEffect = false;
    int x = 0;
    int y = 0;
    std::unique_ptr<effect::DirectEffect> effect;
    Picture* picture = nullptr;  // the scene's cache owns it
};

// A displacement of one slot (-1: the last), applied in a later frame.
struct CharaMove {
    int index = -1;
    int dx = 0;
    int dy = 0;
};

}  // namespace kado::adv::cmp
