#pragma once
#include "action/obj/ObjectIds.h"
#include "action/obj/SpecialItem.h"

namespace morva::action::obj {

// The scroll of the huuge skill.
class HuugeNoSho : public SpecialItem {
public:
    explicit HuugeNoSho(bool kept = false) : SpecialItem(ITEM_HUUGE_NO_SHO, kept) {}
    const char16_t* getImage() override { return u"image\\action\\item\\makimono_huuge.kte"; }
};

}  // namespace morva::action::obj
