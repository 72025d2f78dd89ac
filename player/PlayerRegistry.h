#pragma once

namespace morva::action::obj {

struct WorldFactories;

// Adds the maker of every partner class to the factories, by its partner code.
void registerPartners(WorldFactories& factories);

}  // namespace morva::action::obj
