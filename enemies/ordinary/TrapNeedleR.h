#pragma once
#include "enemies/ordinary/NeedleStrip.h"

namespace morva::action::obj::enemy {

// A needle strip turned over, its strike a little below it.
class TrapNeedleR : public NeedleStrip {
public:
    TrapNeedleR();
};

}  // namespace morva::action::obj::enemy
