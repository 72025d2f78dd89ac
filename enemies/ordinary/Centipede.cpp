#include "enemies/ordinary/Centipede.h"

#include "action/obj/AttackRelease.h"
#include "enemies/attacks/SlashRandom.h"
#include "enemies/ordinary/LoopEnemyDefinitions.h"

namespace morva::action::obj::enemy {

Centipede::Centipede(int32_t level) : RestingLoopEnemy(level, CENTIPEDE_DEFINITION) {}

void Centipede::loadExtraAnimation1()
{
    smallSparkAnimation = sharedAnimation(SMALL_SLASH_CROSS_IMAGE);
    bigSparkAnimation = sharedAnimation(definition().effects[1]);
}

int32_t Centipede::attackUpdate(int32_t targetX)
{
    // The chew lasts as long as the picture, which steps only when the body
    // updates: in water, where the world thinks twice for each update, a
    // count kept per think would chew twice as often and for twice as long,
    // its bites lying on top of each other and holding her down.
    if (!updatesNextTick()) {
        return 0;
    }
    if (rest()) {
        return 0;
    }
    if (coolDownCounter == 0) {
        motionFlags = MS_ATTACK;
    }
    return countAttack(targetX);
}

bool Centipede::attack(int32_t targetX, int32_t targetY)
{
    (void)targetY;
    const int32_t n = attackUpdate(targetX);
    if (n % 2 == 1) {
        smallBite();
    }
    return false;
}

void Centipede::smallBite() { bite(1, -2, 0, 1, smallSparkAnimation.get()); }

void Centipede::strongBite() { bite(10, 10, -1, 10, bigSparkAnimation.get()); }

void Centipede::bite(int32_t power, int32_t knockbackX, int32_t knockbackY, int32_t stun, Animation* spark)
{
    auto slash = std::make_unique<attack::SlashRandom>();
    slash->x = x;
    slash->y = y;
    slash->power = power;
    slash->knockbackX = knockbackX;
    slash->knockbackY = knockbackY;
    slash->stunFrames = stun;
    slash->motionFlags = MS_INVINCIBLE;
    spawnAttack(owner, std::move(slash), spark, {attackFacing ? 27 : -27, 26, -27, 27, -34, 34});
}

}  // namespace morva::action::obj::enemy
