/*
 * Changes a character's motion flags at three moments bosses share: an animation's end, the
 * per-update armour renewal and an immediate death.
 */
#include "enemies/common/BossSteps.h"

#include "action/obj/Boss.h"
#include "action/obj/CharaObject.h"
#include "action/obj/IObjectWorld.h"
#include "action/obj/enemy/ApproachMode.h"

namespace morva::action::obj {

void onBossAnimationEnd(CharaObject& chara)
{
    if (chara.has(MS_ATTACK)) {
        chara.attackTimer = 0;
    } else if (chara.has(MS_DEAD) && chara.getHp() == 0) {
        // Replacing the whole word also drops any dash or skill flag, so the chain below has
        // nothing left to end.
        chara.motionFlags = MS_DISAPPEAR;
    }

    if (chara.has(MS_ATTACK)) {
        if (chara.has(MS_STAND | MS_JUMP)) {
            chara.holdLastFrame();
        }
    } else if (chara.has(MS_DASH_ATTACK)) {
        chara.clearFlags(MS_DASH_ATTACK);
        if (chara.has(MS_STAND)) {
            chara.stand();
        } else if (chara.has(MS_JUMP)) {
            chara.land();
        }
    } else if (chara.has(MS_SKILL)) {
        chara.holdLastFrame();
    }
}

bool keepSuperArmour(CharaObject& chara)
{
    // At 0 HP the match must be exact: once armour joins MS_DEAD in the word, this test no longer
    // passes.
    if (chara.getHp() > 0 || chara.motionFlags == MS_DEAD) {
        chara.setFlags(MS_SUPER_ARMOR);
    }
    return true;
}

void fallAtOnce(Boss& boss, int32_t& state, int32_t deadState)
{
    // Flags and idle mode are set before die() runs; approach mode must follow it.
    boss.motionFlags = MS_DAMAGE;
    boss.mode = enemy::MODE_IDLE;
    boss.die();
    boss.mode = enemy::MODE_APPROACH;
    state = deadState;
    if (boss.owner != nullptr) {
        boss.owner->clearAttacks();
    }
}

}  // namespace morva::action::obj
