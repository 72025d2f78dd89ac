/*
 * Gives the wolf its claw attack. attack() lets rest() go first, then counts with countAttack()
 * and calls lash() when the count reaches LASH_UPDATE; lash() makes the after-image and three claw
 * hits. A derived wolf changes the attack through the Claws passed to the constructor and through
 * getClawImage().
 */
#include "enemies/ordinary/Wolf.h"

#include "enemies/ordinary/LoopEnemyDefinitions.h"

namespace morva::action::obj::enemy {

Wolf::Wolf(int32_t level) : Wolf(level, WOLF_DEFINITION, {1, DRAW_ADD, false}) {}

Wolf::Wolf(int32_t level, const EnemyDefinition& definition, Claws claws)
    : RestingLoopEnemy(level, definition), claws_(claws)
{
    patrolRange = 50;
}

const char16_t* Wolf::getClawImage() { return WOLF_CLAW_IMAGE; }

void Wolf::applyLevelRow(int32_t level)
{
    // A level without a row leaves the power unchanged, which is 0 at first.
    if (const int32_t* power = CLAW_POWERS.find(level)) {
        clawPower = *power;
    }
}

void Wolf::loadExtraAnimation1()
{
    clawSpark = sharedAnimation(SLASH_IMAGE);
    clawImage = sharedAnimation(getClawImage());
}

void Wolf::loopFrameHook() { period = mode == MODE_ATTACK ? ATTACK_PERIOD : PATROL_PERIOD; }

bool Wolf::attack(int32_t targetX, int32_t targetY)
{
    (void)targetY;
    if (rest()) {
        return false;
    }
    // Testing for equality rather than a threshold keeps the lash to a single update while the
    // count goes on.
    if (countAttack(targetX) == LASH_UPDATE) {
        lash();
    }
    return false;
}

void Wolf::lash()
{
    createAlphaChaseEffect(clawImage != nullptr ? clawImage->getPicture() : nullptr, 200, 29, 0, DRAW_ALPHA_POINT);
    motionFlags = MS_ATTACK;
    if (attackAnimation != nullptr) {
        attackAnimation->setFrame(0);
    }
    AttackSpawn claw;
    claw.kind = KIND_ENEMY_ATTACK;
    claw.attribute = claws_.attribute;
    claw.offsetX = -29;
    claw.offsetY = -1;
    claw.halfWidth = 26;
    claw.halfHeight = 29;
    claw.power = clawPower;
    claw.knockbackX = 10;
    claw.knockbackY = -10;
    claw.stunFrames = 10;
    claw.period = 0;
    claw.sparkAnimation = clawSpark.get();
    claw.sparkDrawMode = claws_.sparkDrawMode;
    // All three claws are created in this one call with delays of 0, 1 and 2; unless
    // poseOnEveryClaw is set, only the first carries the attack animation.
    for (int32_t delay = 0; delay < 3; ++delay) {
        claw.delay = delay;
        claw.attackAnimation = delay == 0 || claws_.poseOnEveryClaw ? attackAnimation.get() : nullptr;
        createAttack(claw);
    }
}

}  // namespace morva::action::obj::enemy
