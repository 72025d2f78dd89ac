#include "enemies/bosses/BaseHarton.h"

#include "action/obj/IObjectWorld.h"
#include "enemies/common/BossSteps.h"

namespace morva::action::obj {

BaseHarton::BaseHarton(int32_t level, const HartonData& data) : HartonFight(level, data, STORY_ROUND) {}

BaseHarton::~BaseHarton() = default;

HartonFight<Boss>* BaseHarton::fightingSister()
{
    return sister != nullptr && sister->getHp() != 0 ? sister : nullptr;
}

void BaseHarton::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    if (fightingSister() == nullptr && getHp() - effectiveDamage(power) <= 0) {
        killingBlow(power, attackerX, knockX, knockY, stun);
    } else {
        woundingHit(power, attackerX, knockX, knockY, stun);
    }
    letSisterAnswer();
}

void BaseHarton::killingBlow(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    // Thrown twice as far; the flinch ends at the first update on the
    // ground. The flag word and the mode stay as the hit left them.
    CharaObject::damage(power, attackerX, 2 * knockX, 2 * knockY, 2 * stun);
    if (owner != nullptr) {
        owner->startSlowMotion(SLOW_DIVISOR);
        owner->clearAttacks();
    }
    stunCounter = stunFrames;
    period = 15;
}

void BaseHarton::onAnimationEnd()
{
    onBossAnimationEnd(*this);
}

void BaseHarton::loadAttackTexture()
{
    if (IPicture* picture = loadFile({getRollImage(), 128, 128, 2})) {
        throwAnimation = std::make_unique<Animation>(picture);
    }
}

}  // namespace morva::action::obj
