/*
 * Lays a row of spikes on the side the caster faces. One loop counter sets both the distance and
 * the delay, so the row grows outward from the caster. The whole row is spawned within one call of
 * magic; only the power depends on the level, through spell.
 */
#include "enemies/ordinary/MagicianIce.h"

#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "enemies/attacks/IceSpike.h"

namespace morva::action::obj::enemy {
namespace {

constexpr int32_t SPIKES = 15;
constexpr int32_t SPIKE_SPACING = 30;
constexpr int32_t SPIKE_DELAY_STEP = 7;
constexpr int32_t LINGER = 120;

}  // namespace

const EnemyDefinition MagicianIce::DEFINITION =
    definitionOf(u"image\\action\\enemy\\magician_ice.kte", u"image\\action\\enemy\\magician_ice_damage.kte",
                 u"image\\action\\common\\effect_magic_aura_water.kte");

const MagicianLook MagicianIce::LOOK{
    DEFINITION.pictures.stand.path,
    DEFINITION.pictures.damage.path,
    DEFINITION.pictures.aura,
    u"image\\action\\common\\magic_square_arm_water_in.kte",
    u"image\\action\\common\\magic_square_arm_water_out.kte",
    180,
    {{{u"image\\action\\common\\effect_slash_water.kte"}, {u"image\\action\\melmil\\ice_spike.kte", 64, 64, 5}, {}}},
    {{true, true, false}},
};

// spikePower.
const LevelTable<MagicianIce::Spell> MagicianIce::SPELLS{{{{1}, {1}, {2}, {2}, {3}}}};

int32_t MagicianIce::magic()
{
    // Counting from 1 puts the first spike 30 away from the caster instead of on it; facing right,
    // the fifteenth stands at x + 450.
    for (int32_t k = 1; k <= SPIKES; ++k) {
        // The k - 1 gives the first spike no delay: the values run 0, 7, 14 and so on up to 98,
        // below the 120 that magic returns.
        auto spike = std::make_unique<attack::melmil::IceSpike>(SPIKE_DELAY_STEP * (k - 1));
        spike->x = facingRight ? x + SPIKE_SPACING * k : x - SPIKE_SPACING * k;
        spike->y = y + 65;
        spike->framePeriod = 5;
        spike->riseStep = 4;
        spike->holdFrames = 20;
        spike->hitPeriod = 3;
        spike->persistent = true;
        spike->attribute = ATTRIBUTE_32;
        spike->power = spell.spikePower;
        spike->knockbackX = 5;
        spike->knockbackY = -10;
        spike->stunFrames = 5;
        // With no picture the spike is still spawned, just without an animation set here.
        if (effects[1] != nullptr) {
            spike->setAnimation(effects[1].get());
        }
        spike->holdLastFrame();
        spike->motionFlags = MS_INVINCIBLE;
        spike->noHit = true;
        spawnAttack(owner, std::move(spike), hitSpark(), {0, 0, -8, 8, -20, 20});
    }
    return LINGER;
}

}  // namespace morva::action::obj::enemy
