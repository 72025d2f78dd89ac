/*
 * Moves the point of each hit by a random offset, within 35 across and 65 down or up, before
 * Slash::onHit handles it; nothing else about the slash changes.
 */
#include "enemies/attacks/SlashRandom.h"

#include "action/obj/ObjectKind.h"
#include "classlib/util/Random.h"

namespace morva::action::obj::attack {

SlashRandom::SlashRandom() : Slash(KIND_ENEMY_ATTACK, 0)
{
    attribute = 1;
}

void SlashRandom::onHit(int32_t targetX, int32_t targetY)
{
    const int32_t dx = kolt::util::randomInt(-SPARK_SPREAD_X, SPARK_SPREAD_X);
    const int32_t dy = kolt::util::randomInt(-SPARK_SPREAD_Y, SPARK_SPREAD_Y);
    Slash::onHit(targetX + dx, targetY + dy);
}

}  // namespace morva::action::obj::attack
