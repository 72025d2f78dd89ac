#pragma once
#include "enemies/ordinary/NeedleStrip.h"

namespace morva::action::obj::enemy {

// A needle strip, its strike a little above it.
class TrapNeedle : public NeedleStrip {
public:
    TrapNeedle();
};

}  // namespace morva::action::obj::enemy
