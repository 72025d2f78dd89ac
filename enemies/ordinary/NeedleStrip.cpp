#include "enemies/ordinary/NeedleStrip.h"

#include "action/obj/AttackAttribute.h"
#include "action/obj/AttackRelease.h"
#include "enemies/ordinary/StationaryDefinitions.h"
#include "records/config/DifficultyLevel.h"

namespace morva::action::obj::enemy {

NeedleStrip::NeedleStrip(const EnemyDefinition& definition, int32_t strikeOffsetY)
    : DefinedEnemy(LEVEL_NORMAL, definition), strikeOffsetY_(strikeOffsetY)
{
    waitFrames = 0;
}

void NeedleStrip::loadExtraAnimation1() { needleSpark = sharedAnimation(SLASH_CROSS_SPARK_IMAGE); }

void NeedleStrip::onFixStart()
{
    motionFlags = MS_STAND;
    mode = MODE_WAIT;
    endStrike();
    layStrike();
}

// The strike belongs to the enemy-attack list: ended here, out of the hit
// tests at once, and let go by the list at its next update.
void NeedleStrip::endStrike()
{
    if (attack::ChaseObject* strike = needleStrike.get()) {
        strike->finish();
    }
    needleStrike.reset();
}

void NeedleStrip::layStrike()
{
    if (owner == nullptr) {
        return;
    }
    auto strike = std::make_unique<attack::ChaseObject>(this, 1);
    strike->x = x;
    strike->y = y;
    strike->facingRight = facingRight;
    strike->power = STRIKE_POWER;
    strike->knockbackX = 0;
    strike->knockbackY = -1;
    strike->stunFrames = 1;
    strike->persistent = true;
    strike->attribute = ATTRIBUTE_1;
    strike->noCancel = true;
    needleStrike = strike.get();
    spawnAttack(owner, std::move(strike), needleSpark.get(),
                {0, strikeOffsetY_, -STRIKE_HALF_SIZE, STRIKE_HALF_SIZE, -STRIKE_HALF_SIZE, STRIKE_HALF_SIZE});
}

void NeedleStrip::fixFrameHook()
{
    coolDownCounter = coolDownCounter + 1 > COUNT_LIMIT ? 0 : coolDownCounter + 1;
}

void NeedleStrip::die()
{
    // The strike is all the harm a strip does: a destroyed strip must not
    // go on killing through its fade.
    endStrike();
    FixEnemy::die();
}

void NeedleStrip::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    FixEnemy::damage(power, attackerX, knockX, knockY, stun);
    // A strip hangs without gravity and never lands, and a stun counts from
    // the landing: it counts from the hit instead, so the strip recovers, or
    // dies at no hit points.
    if (has(MS_DAMAGE) && stunCounter < 0) {
        stunCounter = 0;
    }
}

}  // namespace morva::action::obj::enemy
