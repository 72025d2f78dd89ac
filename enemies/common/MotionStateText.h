#pragma once
#include "classlib/util/KString.h"

#include <cstdint>

namespace morva::action::obj::enemy {

// The names of the set bits of a motion-state word, lowest bit first, each
// followed by one blank; bits above MS_SUPER_ARMOR are ignored. For traces.
kolt::KString motionStateText(int32_t flags);

}  // namespace morva::action::obj::enemy
