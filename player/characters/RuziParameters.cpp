/*
 * Derives Ruzi's parameters from a progress record: the amulets decide walking speed, attack power
 * and fast soaking, and everything else keeps its member default.
 */
#include "player/characters/RuziParameters.h"

#include "records/data/PlayerData.h"

namespace morva::action::obj {

RuziParameters RuziParameters::from(const data::PlayerData* progress)
{
    RuziParameters values;
    if (progress == nullptr) {
        return values;
    }
    values.walkSpeed = progress->WindAmulet ? WIND_WALK_SPEED : WALK_SPEED;
    values.attackPower = progress->FireAmulet ? FIRE_ATTACK_POWER : ATTACK_POWER;
    values.fastSoak = progress->AngelAmulet;
    return values;
}

}  // namespace morva::action::obj
