#pragma once
#include "player/characters/Ruzi.h"
#include "tests/player/PlayerRig.h"

namespace morva::test {

// Ruzi in the rig's room with the floor, under the real object manager and
// the default keys, standing at (300, 398).
struct RuziRig : HeroRig<morva::action::obj::Ruzi> {
    morva::action::obj::Ruzi*& ruzi = hero;

    RuziRig() { place(); }
};

}  // namespace morva::test
