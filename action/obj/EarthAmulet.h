/*
 * Binds one item id and one picture path to the shared special item, handing the kept flag on
 * unchanged.
 */
#pragma once
#include "action/obj/ObjectIds.h"
#include "action/obj/SpecialItem.h"

namespace morva::action::obj {

// The earth amulet.
class EarthAmulet : public SpecialItem {
public:
    explicit EarthAmulet(bool kept = false) : SpecialItem(ITEM_EARTH_AMULET, kept) {}
    const char16_t* getImage() override { return u"image\\action\\item\\amulet_earth.kte"; }
};

}  // namespace morva::action::obj
