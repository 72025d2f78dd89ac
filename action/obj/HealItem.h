#pragma once
#include "action/obj/Item.h"

namespace morva::action::obj {

// An item that gives back `value` hit points when picked up.
class HealItem : public Item {};

}  // namespace morva::action::obj
