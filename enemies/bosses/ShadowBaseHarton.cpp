#include "enemies/bosses/ShadowBaseHarton.h"

#include "enemies/attacks/ArmnadaCircle.h"

namespace morva::action::obj {

ShadowBaseHarton::ShadowBaseHarton(int32_t level, const HartonData& data) : HartonFight(level, data, SHADOW_ROUND)
{
    walkSpeed = 10;
}

ShadowBaseHarton::~ShadowBaseHarton() = default;

void ShadowBaseHarton::setPartnerEnemy(enemy::Enemy* partner)
{
    auto* other = dynamic_cast<ShadowBaseHarton*>(partner);
    sister = ObjectHandle<ShadowBaseHarton>(other != this ? other : nullptr);
}

void ShadowBaseHarton::damage(int32_t power, int32_t attackerX, int32_t knockX, int32_t knockY, int32_t stun)
{
    ShadowBaseHarton* other = sister.get();
    if (getHp() - effectiveDamage(power) > 0) {
        woundingHit(power, attackerX, knockX, knockY, stun);
    } else if (other != nullptr) {
        // Down while the other fights on: she stops waiting for this one.
        CharaObject::damage(power, attackerX, knockX, knockY, stun);
        if (other->sister.get() == this) {
            other->sister.reset();
        }
    } else {
        // The last of the pair: thrown twice as far, the flinch ending at
        // the first update on the ground; the world keeps its speed and
        // its attacks.
        CharaObject::damage(power, attackerX, 2 * knockX, 2 * knockY, 2 * stun);
        stunCounter = stunFrames;
        period = 15;
    }
    letSisterAnswer();
}

void ShadowBaseHarton::loadAttackTexture()
{
    loadFile({getSweepImage(), 128, 128, 6});
    loadFile({getRollImage(), 128, 128, 2});
}

void ShadowBaseHarton::loadAttackAnimation()
{
    sweepAnimation = recordOf(getSweepImage());
    throwAnimation = recordOf(getRollImage());
}

void ShadowBaseHarton::loadCircleImage()
{
    magic::ArmnadaCircle::initFor(*this, CIRCLE_IN, CIRCLE_OUT);
}

}  // namespace morva::action::obj
