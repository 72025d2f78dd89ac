#pragma once
#include "action/obj/AttackObject.h"

namespace morva::action::obj {

// The invisible hit box of a melee strike: inactive for `delay` updates,
// active for the hit tests of the frame after, removed at the update after
// that.
class Slash : public AttackObject {
public:
    Slash(int32_t kind, int32_t delay);

    bool updateAttack() override;
    virtual int32_t extraQuery() { return 0; }

    bool finished = false;
    int32_t counter = 0;
    int32_t delay;
};

}  // namespace morva::action::obj
