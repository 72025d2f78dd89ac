/*
 * Runs a flying enemy's attack and builds the needles its variants share. attack lets a hold
 * finish first, then counts updates and releases a sting and one needle on the chosen count.
 * needle makes a configured projectile without a direction; aimedNeedle or a subclass aims it, and
 * release then passes its ownership on.
 */
#include "enemies/ordinary/KillerBee.h"

#include "action/obj/AttackRelease.h"
#include "action/obj/Slash.h"
#include "enemies/attacks/Needle.h"
#include "enemies/ordinary/BeeDefinitions.h"

#include <cmath>

namespace morva::action::obj::enemy {

KillerBee::KillerBee(int32_t level) : DefinedEnemy(level, KILLER_BEE_DEFINITION) {}

void KillerBee::loadExtraTextures() { loadTexture(kolt::KString(NEEDLE_IMAGE), 0, 0, -1, false); }

void KillerBee::loadExtraAnimation1()
{
    stingSparkAnimation = sharedAnimation(SLASH_CROSS_S_IMAGE);
    // Slot 1 is optional: the purple and red bees name a spark of their own there, the plain one
    // does not.
    const char16_t* needleSpark = definition().effects[1];
    needleSparkAnimation = sharedAnimation(needleSpark != nullptr ? needleSpark : SLASH_CROSS_S_IMAGE);
    needleAnimation = sharedAnimation(NEEDLE_IMAGE);
}

bool KillerBee::attack(int32_t targetX, int32_t targetY)
{
    if (attackHoldCounter >= 0) {
        return holdAttack();
    }
    if (countAttackUpdate() == SHOT_UPDATE) {
        sting();
        aimedNeedle(targetX, targetY);
    }
    return false;
}

void KillerBee::sting()
{
    auto slash = std::make_unique<Slash>(KIND_ENEMY_ATTACK, 0);
    slash->x = x;
    slash->y = y;
    slash->attribute = 1;
    slash->power = 1;
    slash->knockbackX = 3;
    slash->knockbackY = 1;
    slash->stunFrames = 1;
    spawnAttack(owner, std::move(slash), stingSparkAnimation.get(), {0, 10, -7, 7, -7, 7});
}

std::unique_ptr<attack::Needle> KillerBee::needle() const
{
    auto made = std::make_unique<attack::Needle>();
    made->x = x;
    made->y = y + 15;
    made->power = 6;
    made->knockbackX = 10;
    made->knockbackY = -1;
    made->stunFrames = 1;
    setHitBox(*made, {0, 0, -7, 7, -7, 7});
    // Without the animation the needle is still made, only with no texture set.
    if (needleAnimation != nullptr) {
        made->setTexture(needleAnimation->getPicture());
    }
    made->setSparkAnimation(needleSparkAnimation.get());
    return made;
}

void KillerBee::aimedNeedle(int32_t targetX, int32_t targetY)
{
    auto made = needle();
    // The needle starts 15 below the bee and aims 20 below the target's y. For a target 100 to the
    // right at the bee's own height this is atan2(5, 100), about 0.05 radians, slightly downward.
    made->aimRadians(std::atan2(static_cast<float>(targetY + 20 - made->y), static_cast<float>(targetX - made->x)));
    release(std::move(made));
}

void KillerBee::release(std::unique_ptr<attack::Needle> made)
{
    sendAttack(owner, std::move(made));
}

}  // namespace morva::action::obj::enemy
