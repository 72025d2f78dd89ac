#pragma once
#include "action/obj/ObjectIds.h"
#include "action/obj/SpecialItem.h"

namespace morva::action::obj {

// The second memory fragment; enemies and bosses drop it, no stage places it.
class OmoideNoKakera2 : public SpecialItem {
public:
    explicit OmoideNoKakera2(bool kept = false) : SpecialItem(ITEM_OMOIDE_NO_KAKERA2, kept) {}
    const char16_t* getImage() override { return u"image\\action\\item\\kakera2.kte"; }
};

}  // namespace morva::action::obj
