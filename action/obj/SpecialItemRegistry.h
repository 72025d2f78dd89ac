#pragma once
#include "action/obj/SpecialItem.h"

#include <cstdint>
#include <memory>

namespace morva::action::obj {

struct WorldFactories;

// The special item of a code, or null for a code no class answers to.
std::unique_ptr<SpecialItem> makeSpecialItem(int32_t code, bool kept);

// Adds one maker of every special-item class, in code order, so the world
// loads their pictures at stage start.
void registerSpecialItems(WorldFactories& factories);

}  // namespace morva::action::obj
