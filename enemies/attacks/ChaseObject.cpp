/*
 * Keeps an invisible hit box on top of a character. updateAttack() looks the target up again on
 * each call, then either counts the delay or copies the target's position and applies the hit
 * beat. finish() is the common way out, used by the maker and by the update that finds the target
 * gone.
 */
#include "enemies/attacks/ChaseObject.h"

#include "action/obj/AttackAttribute.h"
#include "enemies/attacks/AttackPhases.h"

namespace morva::action::obj::attack {

ChaseObject::ChaseObject(CharaObject* target, int32_t hitPeriod)
    : AttackObject(KIND_ENEMY_ATTACK), hitPeriod(hitPeriod), target(target)
{
    persistent = true;
    attribute = ATTRIBUTE_1;
    motionFlags = MS_INVINCIBLE;
    noHit = true;
}

void ChaseObject::finish()
{
    motionFlags = MS_DEAD;
    noHit = true;
}

bool ChaseObject::updateAttack()
{
    const CharaObject* chara = target.get();
    if (chara == nullptr) {
        // Nothing to sit on any more: gone now, before any hit test reads a
        // position that belonged to it.
        finish();
        return true;
    }
    switch (motionFlags) {
    case MS_INVINCIBLE:
        if (AttackPhases::countPastDelay(counter, delay)) {
            counter = 0;
            noHit = false;
            motionFlags = MS_MOVE;
        }
        return false;
    case MS_MOVE:
        follow(*chara);
        return false;
    default:
        // finish() leaves MS_DEAD as the only flag, so the next update lands here and answers
        // true.
        return has(MS_DEAD) && !has(MS_DISAPPEAR);
    }
}

void ChaseObject::follow(const CharaObject& chara)
{
    counter += 1;
    x = chara.x;
    y = chara.y;
    AttackPhases::hitOnBeat(*this, counter, hitPeriod);
}

void ChaseObject::onCollide()
{
    // A collision cuts the delay short. The counter is not reset here, so the beat carries on from
    // the updates already waited.
    motionFlags = MS_MOVE;
    noHit = false;
}

}  // namespace morva::action::obj::attack
