#pragma once
#include "action/obj/ObjectIds.h"
#include "action/obj/SpecialItem.h"

namespace morva::action::obj {

// The scroll of the souge skill.
class SougeNoSho : public SpecialItem {
public:
    explicit SougeNoSho(bool kept = false) : SpecialItem(ITEM_SOUGE_NO_SHO, kept) {}
    const char16_t* getImage() override { return u"image\\action\\item\\makimono_souge.kte"; }
};

}  // namespace morva::action::obj
