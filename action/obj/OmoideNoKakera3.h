#pragma once
#include "action/obj/ObjectIds.h"
#include "action/obj/SpecialItem.h"

namespace morva::action::obj {

// The third memory fragment; enemies and bosses drop it, no stage places it.
class OmoideNoKakera3 : public SpecialItem {
public:
    explicit OmoideNoKakera3(bool kept = false) : SpecialItem(ITEM_OMOIDE_NO_KAKERA3, kept) {}
    const char16_t* getImage() override { return u"image\\action\\item\\kakera3.kte"; }
};

}  // namespace morva::action::obj
