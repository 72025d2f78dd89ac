/*
 * Binds the wind amulet's item code to its picture and leaves all other behaviour to SpecialItem.
 */
#pragma once
#include "action/obj/ObjectIds.h"
#include "action/obj/SpecialItem.h"

namespace morva::action::obj {

// The wind amulet.
class WindAmulet : public SpecialItem {
public:
    explicit WindAmulet(bool kept = false) : SpecialItem(ITEM_WIND_AMULET, kept) {}
    const char16_t* getImage() override { return u"image\\action\\item\\amulet_wind.kte"; }
};

}  // namespace morva::action::obj
