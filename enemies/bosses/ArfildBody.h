#pragma once
#include "action/obj/ObjectDraw.h"
#include "action/obj/enemy/ApproachMode.h"

#include <cstdint>

namespace morva::action::obj {

// Drawing and taking hits, which both of Arfild's forms do alike. The boss
// gauge shows his HP, so no small bar, and he is never dimmed while
// invincible.
inline bool drawArfildBody(kolt::dxt::DirectGraphics* dxg, const IPicture* shown, const DrawRequest& request)
{
    if (shown == nullptr) {
        return false;
    }
    ObjectDraw::submit(dxg, request);
    return true;
}

// A hit in the air never lifts him further. True when it killed him; the
// caller then drops its own cycle back to idle.
template <typename Fighter>
bool damageArfildBody(Fighter& fighter, int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY,
                      int32_t stun)
{
    fighter.applyDamage(power, attackerX, knockX, fighter.has(MS_JUMP) ? 0 : knockY, stun);
    if (fighter.getHp() > 0) {
        return false;
    }
    fighter.die();
    fighter.mode = enemy::MODE_APPROACH;
    return true;
}

}  // namespace morva::action::obj
