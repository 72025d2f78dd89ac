/*
 * Ties the fire amulet's id and picture path to the shared special item; kept is false unless the
 * caller says otherwise.
 */
#pragma once
#include "action/obj/ObjectIds.h"
#include "action/obj/SpecialItem.h"

namespace morva::action::obj {

// The fire amulet.
class FireAmulet : public SpecialItem {
public:
    explicit FireAmulet(bool kept = false) : SpecialItem(ITEM_FIRE_AMULET, kept) {}
    const char16_t* getImage() override { return u"image\\action\\item\\amulet_fire.kte"; }
};

}  // namespace morva::action::obj
