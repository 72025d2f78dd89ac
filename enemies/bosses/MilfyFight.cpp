#include "enemies/bosses/MilfyFight.h"

#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "enemies/attacks/Icicle.h"

namespace morva::action::obj {

template <typename Base>
MilfyFight<Base>::~MilfyFight() = default;

template <typename Base>
void MilfyFight<Base>::applyLevelValues(const HartonLevel& values)
{
    iciclePower = values.iciclePower;
    iceSpikePower = values.iceSpikePower;
}

template <typename Base>
void MilfyFight<Base>::loadMagicTextures()
{
    this->loadFile({ICICLE_IMAGE, 64, 64, 5});
}

template <typename Base>
void MilfyFight<Base>::loadMagicAnimations()
{
    icicleAnimation = this->recordOf(ICICLE_IMAGE);
    // Registered by the sister's class, which loads first.
    iceSpikeAnimation = this->recordOf(Base::ICE_SPIKE_IMAGE);
}

template <typename Base>
bool MilfyFight<Base>::attack(int32_t targetX, int32_t targetY)
{
    (void)targetY;
    if (!this->has(MS_STAND)) {
        return false;
    }
    if (this->attackStep == Base::STEP_SCYTHE_OUT) {
        return waitForWeapon();
    }
    if (this->attackStep == Base::STEP_CHOOSE) {
        choose(targetX);
    }
    return false;
}

template <typename Base>
bool MilfyFight<Base>::waitForWeapon()
{
    throwWait += 1;
    if (throwWait <= this->scytheFlightTime) {
        return false;
    }
    this->phase = Base::PHASE_WAIT;
    this->attackStep = Base::STEP_CHOOSE;
    throwWait = 0;
    this->clearFlags(MS_SUPER_ARMOR);
    return true;
}

template <typename Base>
void MilfyFight<Base>::choose(int32_t targetX)
{
    this->facingRight = this->x < targetX;
    if (this->inPinch()) {
        this->attackStep = Base::STEP_CASTING;
        spells = SPELL_ICICLES | (this->fightingSister() == nullptr ? SPELL_ICE_SPIKES : 0);
        this->startMagic(0, 0, 1, CHANT);
    } else {
        this->throwScythe();
        this->phase = Base::PHASE_ATTACK;
        this->attackStep = Base::STEP_SCYTHE_OUT;
    }
    this->setFlags(MS_SUPER_ARMOR);
}

template <typename Base>
int32_t MilfyFight<Base>::magic()
{
    int32_t linger = 0;
    if ((spells & SPELL_ICICLES) != 0) {
        castIcicles();
        linger = ICICLE_LINGER;
    }
    if ((spells & SPELL_ICE_SPIKES) != 0) {
        this->castIceSpikes(iceSpikePower, iceSpikeAnimation.get());
    }
    return linger;
}

template <typename Base>
void MilfyFight<Base>::counterAttack()
{
    // The choice step stays where it was, so her next update chooses again
    // (out of a pinch, a second throw).
    this->phase = Base::PHASE_ATTACK;
    this->throwScythe();
}

template <typename Base>
void MilfyFight<Base>::castIcicles()
{
    for (int32_t k = 0; k < ICICLES; ++k) {
        auto icicle = std::make_unique<attack::melmil::Icicle>(ICICLE_DELAY * k);
        icicle->setAnimation(icicleAnimation.get());
        icicle->x = this->facingRight ? ICICLE_X[k] : ICICLE_MIRROR - ICICLE_X[k];
        icicle->y = ICICLE_Y;
        icicle->power = iciclePower;
        icicle->knockbackX = 0;
        icicle->knockbackY = 0;
        icicle->stunFrames = 0;
        icicle->gravityFactor = this->gravityFactor;
        // Hidden, harmless and weightless on its last frame until its delay is out.
        icicle->motionFlags = MS_INVINCIBLE;
        icicle->counter = 0;
        icicle->noHit = true;
        icicle->gravitySuspended = true;
        icicle->holdLastFrame();
        spawnAttack(this->owner, std::move(icicle), this->waterSpark.get(), {0, 0, -30, 30, -30, 30});
    }
}

template class MilfyFight<BaseHarton>;
template class MilfyFight<ShadowBaseHarton>;

}  // namespace morva::action::obj
