#pragma once
#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/ObjectDraw.h"
#include "action/obj/enemy/ApproachMode.h"
#include "enemies/attacks/HellFlame.h"

#include <cstdint>
#include <memory>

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

// One of the falling flames both forms cast, `delay` updates before it
// falls at the point given; none without a world.
template <typename Fighter>
void castArfildFlame(Fighter& fighter, int32_t delay, int32_t atX, int32_t atY, int32_t power)
{
    if (fighter.owner == nullptr) {
        return;
    }
    auto made = std::make_unique<attack::blood::HellFlame>(delay);
    made->facingRight = fighter.facingRight;
    made->x = atX;
    made->y = atY;
    made->power = power;
    made->knockbackX = 2;
    made->knockbackY = -10;
    made->stunFrames = 5;
    if (fighter.flameAnimation != nullptr) {
        made->setAnimation(fighter.flameAnimation.get());
    }
    spawnAttack(fighter.owner, std::move(made), fighter.plasmaFireSpark.get(), {0, 0, -25, 25, -25, 25});
}

}  // namespace morva::action::obj
