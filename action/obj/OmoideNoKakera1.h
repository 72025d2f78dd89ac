#pragma once
#include "action/obj/ObjectIds.h"
#include "action/obj/SpecialItem.h"

namespace morva::action::obj {

// The first memory fragment; enemies and bosses drop it, no stage places it.
class OmoideNoKakera1 : public SpecialItem {
public:
    explicit OmoideNoKakera1(bool kept = false) : SpecialItem(ITEM_OMOIDE_NO_KAKERA1, kept) {}
    const char16_t* getImage() override { return u"image\\action\\item\\kakera1.kte"; }
};

}  // namespace morva::action::obj
