#pragma once
#include "action/obj/ObjectIds.h"
#include "action/obj/SpecialItem.h"

namespace morva::action::obj {

// The scroll of the renge skill.
class RengeNoSho : public SpecialItem {
public:
    explicit RengeNoSho(bool kept = false) : SpecialItem(ITEM_RENGE_NO_SHO, kept) {}
    const char16_t* getImage() override { return u"image\\action\\item\\makimono_renge.kte"; }
};

}  // namespace morva::action::obj
