/*
 * Binds the angel amulet's item id and picture path to SpecialItem, passing the kept flag through
 * to it.
 */
#pragma once
#include "action/obj/ObjectIds.h"
#include "action/obj/SpecialItem.h"

namespace morva::action::obj {

// The angel amulet.
class AngelAmulet : public SpecialItem {
public:
    explicit AngelAmulet(bool kept = false) : SpecialItem(ITEM_ANGEL_AMULET, kept) {}
    const char16_t* getImage() override { return u"image\\action\\item\\amulet_angel.kte"; }
};

}  // namespace morva::action::obj
