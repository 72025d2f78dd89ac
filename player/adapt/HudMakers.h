#pragma once
#include "action/cmp/hud/HudFactories.h"

namespace morva::player::adapt {

// The action scene's display makers over the player side's display
// classes, every one of them filled.
action::cmp::hud::HudFactories makeHudFactories();

}  // namespace morva::player::adapt
