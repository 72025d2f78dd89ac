#pragma once
#include "action/obj/ObjectIds.h"
#include "action/obj/SpecialItem.h"

namespace morva::action::obj {

// The scroll of the tenge skill; enemies drop it, no stage places it.
class TengeNoSho : public SpecialItem {
public:
    explicit TengeNoSho(bool kept = false) : SpecialItem(ITEM_TENGE_NO_SHO, kept) {}
    const char16_t* getImage() override { return u"image\\action\\item\\makimono_tenge.kte"; }
};

}  // namespace morva::action::obj
