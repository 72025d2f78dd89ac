#pragma once

namespace morva::action::obj {
struct WorldFactories;
}

namespace morva::action::obj::enemy {

// Adds the maker of every enemy class to the factories, by its enemy number.
void registerEnemies(WorldFactories& factories);

}  // namespace morva::action::obj::enemy
