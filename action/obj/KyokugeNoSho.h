#pragma once
#include "action/obj/ObjectIds.h"
#include "action/obj/SpecialItem.h"

namespace morva::action::obj {

// The scroll of the kyokuge skill.
class KyokugeNoSho : public SpecialItem {
public:
    explicit KyokugeNoSho(bool kept = false) : SpecialItem(ITEM_KYOKUGE_NO_SHO, kept) {}
    const char16_t* getImage() override { return u"image\\action\\item\\makimono_kyokuge.kte"; }
};

}  // namespace morva::action::obj
