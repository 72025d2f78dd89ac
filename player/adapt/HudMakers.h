#pragma once
#include "action/cmp/hud/HudFactories.h"

namespace morva::player::adapt {

// The action scene's display makers over the player side's display classes.
// The sign-board window and the item panel are not among them yet: their
// makers stay empty until those classes exist.
action::cmp::hud::HudFactories makeHudFactories();

}  // namespace morva::player::adapt
