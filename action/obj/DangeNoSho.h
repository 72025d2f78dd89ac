#pragma once
#include "action/obj/ObjectIds.h"
#include "action/obj/SpecialItem.h"

namespace morva::action::obj {

// The scroll of the dange skill.
class DangeNoSho : public SpecialItem {
public:
    explicit DangeNoSho(bool kept = false) : SpecialItem(ITEM_DANGE_NO_SHO, kept) {}
    const char16_t* getImage() override { return u"image\\action\\item\\makimono_dange.kte"; }
};

}  // namespace morva::action::obj
