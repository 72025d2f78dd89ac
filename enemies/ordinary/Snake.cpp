/*
 * Runs the snake's cycle of crawling, lunging and resting. approach() crawls until the target is
 * in range and then switches to attack mode. attack() lunges and bites until jump() returns true
 * or the target is out of range, and endLunge() hands back to approach(). Only the ending by
 * jump() starts restCounter, which approach() counts out before anything else.
 */
#include "enemies/ordinary/Snake.h"

#include "action/obj/AttackRelease.h"
#include "action/obj/Slash.h"
#include "enemies/ordinary/SnakeDefinitions.h"

namespace morva::action::obj::enemy {

Snake::Snake(int32_t level) : Snake(level, SNAKE_DEFINITION, {12, 10, 2}) {}

Snake::Snake(int32_t level, const EnemyDefinition& definition, Bite bite) : DefinedEnemy(level, definition), bite_(bite)
{
}

void Snake::loadExtraAnimation1() { slashAnimation = sharedAnimation(SLASH_S_IMAGE); }

void Snake::approach(int32_t targetX, int32_t targetY)
{
    // Counting from 0 takes 31 calls, the last of which sets -1; the snake neither moves nor looks
    // for the target meanwhile.
    if (restCounter >= 0) {
        restCounter += 1;
        if (restCounter > REST_UPDATES) {
            restCounter = -1;
        }
        return;
    }
    if (inSearchRange(targetX, targetY)) {
        mode = MODE_ATTACK;
        return;
    }
    // The crawl shares the cool-down's counter, which shortens the
    // cool-down after a lunge.
    coolDownCounter += 1;
    if (coolDownCounter > COUNTER_LIMIT) {
        coolDownCounter = 0;
    }
    // From a counter of 0, calls 1 to 30 move and calls 31 to 80 stand still, then the cycle
    // restarts.
    if (coolDownCounter <= CRAWL_UPDATES) {
        walk(targetX < x ? -walkSpeed : walkSpeed);
    }
    if (coolDownCounter == CRAWL_CYCLE) {
        coolDownCounter = 0;
    }
}

bool Snake::endLunge()
{
    lunging = false;
    mode = MODE_APPROACH;
    period = 5;
    return true;
}

bool Snake::attack(int32_t targetX, int32_t targetY)
{
    if (!inSearchRange(targetX, targetY)) {
        return endLunge();
    }
    facingRight = targetX >= x;
    if (!lunging) {
        lungeDirection = facingRight;
        lunging = true;
    }
    walk(lungeDirection ? 8 * walkSpeed : -8 * walkSpeed);
    setFlags(MS_ATTACK);
    period = 3;
    if (!jump()) {
        bite();
        return false;
    }
    restCounter = 0;
    return endLunge();
}

void Snake::bite()
{
    auto slash = std::make_unique<Slash>(KIND_ENEMY_ATTACK, 0);
    slash->x = x;
    slash->y = y;
    slash->attribute = 1;
    slash->power = bite_.power;
    slash->knockbackX = 3;
    slash->knockbackY = -1;
    slash->stunFrames = 1;
    // Placed by lungeDirection rather than facingRight, which keeps following the target, so the
    // bite stays ahead of the movement.
    spawnAttack(owner, std::move(slash), slashAnimation.get(),
                {lungeDirection ? 36 : -36, -6, -bite_.halfWidth, bite_.halfWidth, -bite_.halfHeight,
                 bite_.halfHeight});
}

}  // namespace morva::action::obj::enemy
