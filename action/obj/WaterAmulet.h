/*
 * Binds the water amulet's item code to its picture and leaves all other behaviour to SpecialItem.
 */
#pragma once
#include "action/obj/ObjectIds.h"
#include "action/obj/SpecialItem.h"

namespace morva::action::obj {

// The water amulet.
class WaterAmulet : public SpecialItem {
public:
    explicit WaterAmulet(bool kept = false) : SpecialItem(ITEM_WATER_AMULET, kept) {}
    const char16_t* getImage() override { return u"image\\action\\item\\amulet_water.kte"; }
};

}  // namespace morva::action::obj
