/*
 * Fires one bullet for each stay of the target in range. attack() shoots on the first call that
 * finds it there, then just returns false while it stays. When the target leaves, attack() clears
 * shotFired and returns true, which arms the next shot.
 */
#include "enemies/ordinary/SlimeYellow.h"

#include "action/obj/AttackRelease.h"
#include "enemies/attacks/TouchObject.h"
#include "enemies/ordinary/SlimeDefinitions.h"

namespace morva::action::obj::enemy {

SlimeYellow::SlimeYellow(int32_t level) : DefinedEnemy(level, SLIME_YELLOW_DEFINITION) {}

const char16_t* SlimeYellow::getBulletImage() { return SLIME_BULLET_IMAGE; }

void SlimeYellow::loadExtraAnimation1()
{
    shockAnimation = sharedAnimation(SHOCK_IMAGE);
    bulletAnimation = sharedAnimation(getBulletImage());
}

bool SlimeYellow::attack(int32_t targetX, int32_t targetY)
{
    if (!inSearchRange(targetX, targetY)) {
        shotFired = false;
        mode = MODE_WAIT;
        animating = true;
        advanceFrames = true;
        tickCounter = 0;
        return true;
    }
    if (!shotFired) {
        fire();
    }
    return false;
}

void SlimeYellow::fire()
{
    auto bullet = std::make_unique<attack::TouchObject>();
    bullet->x = x;
    bullet->y = y;
    bullet->power = BULLET_POWER;
    bullet->knockbackX = 5;
    bullet->knockbackY = -5;
    bullet->stunFrames = 10;
    bullet->launch(facingRight, BULLET_SPEED, BULLET_VY, bulletAnimation.get());
    // The bullet is moved out here, so its fields have to be filled in first; the animations go as
    // plain pointers and stay owned by the slime.
    spawnAttack(owner, std::move(bullet), shockAnimation.get(), {0, 0, -4, 4, -4, 4});
    shotFired = true;
}

}  // namespace morva::action::obj::enemy
