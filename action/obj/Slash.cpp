/*
 * Counts updates until a strike may hit, then ends it one update later.
 */
#include "action/obj/Slash.h"

namespace morva::action::obj {

Slash::Slash(int32_t kind, int32_t delay) : AttackObject(kind), delay(delay)
{
    persistent = true;
    setFlags(MS_INVINCIBLE);
}

bool Slash::updateAttack()
{
    if (finished) {
        return true;
    }
    // With a delay of 2, the first two calls return early, the third clears MS_INVINCIBLE and the
    // fourth returns true.
    const int32_t before = counter;
    counter += 1;
    if (before < delay) {
        return false;
    }
    clearFlags(MS_INVINCIBLE);
    finished = true;
    counter = 0;
    return false;
}

}  // namespace morva::action::obj
