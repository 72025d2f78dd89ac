#pragma once
#include "action/obj/ObjectIds.h"
#include "action/obj/SpecialItem.h"

namespace morva::action::obj {

// The scroll of the gekka skill.
class GekkaNoSho : public SpecialItem {
public:
    explicit GekkaNoSho(bool kept = false) : SpecialItem(ITEM_GEKKA_NO_SHO, kept) {}
    const char16_t* getImage() override { return u"image\\action\\item\\makimono_gekka.kte"; }
};

}  // namespace morva::action::obj
