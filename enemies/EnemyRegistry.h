#pragma once

namespace morva::action::obj {
struct WorldFactories;
}

namespace morva::action::obj::enemy {

// Adds every enemy class to the factories: its maker by its enemy number and
// its preload, in the order the classes load at stage start.
void registerEnemies(WorldFactories& factories);

}  // namespace morva::action::obj::enemy
