/*
 * Fights with thrown weapons until the pinch, then with falling icicles, whatever the distance to
 * the target. chooseAttack passes spell bits to castSpells, and magic later spawns an attack for
 * each bit and returns the linger time. Powers and animation records must be loaded before the
 * first cast.
 */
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
void MilfyFight<Base>::chooseAttack(int32_t targetX)
{
    (void)targetX;
    if (this->inPinch()) {
        // The ice spikes join the icicles only when no sister is fighting any more.
        const int32_t alone = this->fightingSister() == nullptr ? SPELL_ICE_SPIKES : 0;
        this->castSpells(SPELL_ICICLES | alone, CHANT);
    } else {
        this->throwInTurn();
    }
}

template <typename Base>
int32_t MilfyFight<Base>::magic()
{
    int32_t linger = 0;
    if ((this->spells & SPELL_ICICLES) != 0) {
        castIcicles();
        linger = ICICLE_LINGER;
    }
    // Leaves linger alone: a cast of both spells waits as long as the icicles do.
    if ((this->spells & SPELL_ICE_SPIKES) != 0) {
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
    // Icicle k starts ICICLE_DELAY * k after the cast, the first at once. ICICLE_X must hold at
    // least ICICLES entries.
    for (int32_t k = 0; k < ICICLES; ++k) {
        auto icicle = std::make_unique<attack::melmil::Icicle>(ICICLE_DELAY * k);
        icicle->setAnimation(icicleAnimation.get());
        // Facing left, the same columns are reflected, so the order of falling runs the other way
        // across the room.
        icicle->x = this->facingRight ? ICICLE_X[k] : ICICLE_MIRROR - ICICLE_X[k];
        icicle->y = ICICLE_Y;
        icicle->power = iciclePower;
        icicle->knockbackX = 0;
        icicle->knockbackY = 0;
        icicle->stunFrames = 0;
        // Copied from her at the cast, though gravity stays suspended until the icicle's delay is
        // out.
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

// Other files rely on these two instantiations, since the member bodies are not in a header.
template class MilfyFight<BaseHarton>;
template class MilfyFight<ShadowBaseHarton>;

}  // namespace morva::action::obj
