/*
 * Picks an attack from the fighter's condition and the target's distance, then turns the chosen
 * spells into attack objects. chooseAttack and counterAttack only hand a set of spell bits to
 * castSpells; magic tests those bits when the spell goes off, spawns what they name and returns
 * how long to linger. Level powers and animation records have to be filled in before that, because
 * the spawned pieces take their power and picture from them.
 */
#include "enemies/bosses/MelfyFight.h"

#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "classlib/util/Random.h"
#include "enemies/attacks/Blizzard.h"

#include <cstdlib>

namespace morva::action::obj {
namespace {

// One piece of a blizzard wave: its start after the wave's base delay, its
// place in the room by Melfy's facing, and its size.
struct BlizzardPiece {
    int32_t delay;
    int32_t xFacingRight;
    int32_t xFacingLeft;
    int32_t y;
    bool large;
};

// Delays count from the wave's base, so the earliest piece, at -30, needs a base of at least 30 to
// avoid a negative start. With bases 30 and 170 the pieces start at 0 to 135 and 140 to 275, so
// the waves do not overlap in their starts. Rows need not be sorted, as each carries its own
// delay. The left column is not always 800 minus the right one: the piece at 300 stays at 300.
constexpr BlizzardPiece WAVE[] = {
    {-30, 100, 700, 0, false}, {-15, 0, 800, 450, true},  {0, 0, 800, 100, false},   {15, 300, 300, 0, false},
    {35, 0, 800, 200, false},  {45, 0, 800, 400, false},  {50, 0, 800, 300, true},   {60, 0, 800, 100, false},
    {75, 500, 300, 0, false},  {80, 0, 800, 0, false},    {85, 200, 600, 0, true},   {80, 0, 800, 500, false},
    {90, 0, 800, 50, true},    {105, 0, 800, 250, false},
};

constexpr int32_t LARGE_HALF = 10;
constexpr int32_t SMALL_HALF = 5;
constexpr int32_t LARGE_SPIN = 10;

}  // namespace

template <typename Base>
MelfyFight<Base>::~MelfyFight() = default;

template <typename Base>
void MelfyFight<Base>::applyLevelValues(const HartonLevel& values)
{
    iceSpikePower = values.iceSpikePower;
    blizzardPower = values.blizzardPower;
}

template <typename Base>
void MelfyFight<Base>::loadMagicTextures()
{
    // The spike sheet takes its top-left pixel as see-through, as the
    // single pictures do.
    this->loadTexture(kolt::KString(Base::ICE_SPIKE_IMAGE), 64, 64, 5, true);
    for (const char16_t* path : {ROLL_FREEZE_IMAGE, FREEZE1_IMAGE, FREEZE2_IMAGE, FREEZE3_IMAGE, SNOW_IMAGE}) {
        this->loadTexture(kolt::KString(path));
    }
}

template <typename Base>
void MelfyFight<Base>::loadMagicAnimations()
{
    // The records are looked up by the paths that loadMagicTextures loads, so the textures have to
    // come first.
    iceSpikeAnimation = this->recordOf(Base::ICE_SPIKE_IMAGE);
    snowAnimation = this->recordOf(SNOW_IMAGE);
    freeze1Animation = this->recordOf(FREEZE1_IMAGE);
    freeze2Animation = this->recordOf(FREEZE2_IMAGE);
    freeze3Animation = this->recordOf(FREEZE3_IMAGE);
}

template <typename Base>
void MelfyFight<Base>::chooseAttack(int32_t targetX)
{
    if (this->inPinch()) {
        // With no sister fighting the bits are 4 | 1 = 5 and magic casts both spells; otherwise
        // only the blizzard bit is set.
        const int32_t alone = this->fightingSister() == nullptr ? SPELL_ICE_SPIKES : 0;
        this->castSpells(SPELL_BLIZZARD | alone, CHANT);
    } else if (std::abs(targetX - this->x) <= THROW_DISTANCE) {
        this->throwInTurn();
    } else {
        this->castSpells(SPELL_ICE_SPIKES, CHANT);
    }
}

template <typename Base>
int32_t MelfyFight<Base>::magic()
{
    int32_t linger = 0;
    if ((this->spells & SPELL_ICE_SPIKES) != 0) {
        this->castIceSpikes(iceSpikePower, iceSpikeAnimation.get());
        linger = ICE_SPIKE_LINGER;
    }
    // Tested after the ice spikes so that the blizzard's longer linger wins: with both bits set
    // the result is 180, not 120.
    if ((this->spells & SPELL_BLIZZARD) != 0) {
        castBlizzard();
        linger = BLIZZARD_LINGER;
    }
    return linger;
}

template <typename Base>
void MelfyFight<Base>::counterAttack()
{
    this->phase = Base::PHASE_ATTACK;
    this->castSpells(SPELL_ICE_SPIKES, COUNTER_CHANT);
}

template <typename Base>
void MelfyFight<Base>::noteCloseness()
{
    // Only ever raises the flag; when the sister is farther off, an earlier true is left standing.
    if (this->closeToLinkedSister()) {
        this->closeToSister = true;
    }
}

template <typename Base>
void MelfyFight<Base>::stopMagic()
{
    Base::stopMagic();
    noteCloseness();
}

template <typename Base>
void MelfyFight<Base>::endAttack()
{
    this->attackStep = Base::STEP_CHOOSE;
    noteCloseness();
}

template <typename Base>
Animation* MelfyFight<Base>::freezeAnimation(int32_t which) const
{
    switch (which) {
    case 1: return freeze1Animation.get();
    case 2: return freeze2Animation.get();
    // Takes 3 and any other number, so the result is always one of the three records.
    default: return freeze3Animation.get();
    }
}

template <typename Base>
void MelfyFight<Base>::castBlizzard()
{
    const bool right = this->facingRight;
    for (const int32_t wave : {FIRST_WAVE, SECOND_WAVE}) {
        for (const BlizzardPiece& piece : WAVE) {
            const int32_t half = piece.large ? LARGE_HALF : SMALL_HALF;
            // Each large piece draws its own picture, so the same row can look different in the
            // two waves.
            Animation* picture = piece.large ? freezeAnimation(kolt::util::randomInt(1, 3)) : snowAnimation.get();
            auto made = std::make_unique<attack::melmil::Blizzard>(
                piece.large ? LARGE_SPIN : attack::melmil::Blizzard::NO_SPIN, right, wave + piece.delay,
                piece.large ? 1 : 0);
            made->setAnimation(picture);
            made->x = right ? piece.xFacingRight : piece.xFacingLeft;
            made->y = piece.y;
            made->power = blizzardPower;
            made->knockbackX = right ? 2 : -2;
            made->knockbackY = 0;
            made->stunFrames = 1;
            // Hidden and harmless until its delay is out.
            made->motionFlags = MS_INVINCIBLE;
            made->counter = 0;
            // Ownership passes on here, so every field must be set before this call. The hit box
            // spans 20 by 20 for a large piece and 10 by 10 for a small one.
            spawnAttack(this->owner, std::move(made),
                        piece.large ? this->crossWaterSpark.get() : this->smallCrossWaterSpark.get(),
                        {0, 0, -half, half, -half, half});
        }
    }
}

// The bodies are visible only here, so a further base needs its own line both here and among the
// header's extern declarations.
template class MelfyFight<BaseHarton>;
template class MelfyFight<ShadowBaseHarton>;

}  // namespace morva::action::obj
