#pragma once
#include "action/obj/HealItem.h"

namespace morva::action::obj {

// The healing cherry enemies drop: 20 hit points.
class Cherry : public HealItem {
public:
    static constexpr int32_t DROP_LIFE = 600;

    Cherry();
    const char16_t* getImage() override { return u"image\\action\\item\\cherry.kte"; }
};

}  // namespace morva::action::obj
