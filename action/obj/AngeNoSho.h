#pragma once
#include "action/obj/ObjectIds.h"
#include "action/obj/SpecialItem.h"

namespace morva::action::obj {

// The scroll of the ange skill.
class AngeNoSho : public SpecialItem {
public:
    explicit AngeNoSho(bool kept = false) : SpecialItem(ITEM_ANGE_NO_SHO, kept) {}
    const char16_t* getImage() override { return u"image\\action\\item\\makimono_ange.kte"; }
};

}  // namespace morva::action::obj
