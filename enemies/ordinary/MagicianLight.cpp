/*
 * Spawns a single lightning attack at the caster's own x, with a box that covers both sides
 * whichever way the caster faces. The level's duration, hit interval and power reach it through
 * spell, so setupSpell has to run before the cast.
 */
#include "enemies/ordinary/MagicianLight.h"

#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "enemies/attacks/Lightning.h"

namespace morva::action::obj::enemy {

const EnemyDefinition MagicianLight::DEFINITION =
    definitionOf(u"image\\action\\enemy\\magician_light.kte", u"image\\action\\enemy\\magician_light_damage.kte",
                 u"image\\action\\common\\effect_magic_aura_earth.kte");

const MagicianLook MagicianLight::LOOK{
    DEFINITION.pictures.stand.path,
    DEFINITION.pictures.damage.path,
    DEFINITION.pictures.aura,
    u"image\\action\\common\\magic_square_arm_earth_in.kte",
    u"image\\action\\common\\magic_square_arm_earth_out.kte",
    180,
    {{{u"image\\action\\common\\effect_plasma_light.kte", 64, 64, 16}, {u"image\\action\\irene\\lightning.ksf"}, {}}},
    {{false, true, false}},
};

// boltDuration, boltHitInterval, boltPower.
const LevelTable<MagicianLight::Spell> MagicianLight::SPELLS{{{
    {30, 5, 2}, {50, 4, 2}, {60, 4, 3}, {100, 2, 3}, {120, 1, 4},
}}};

int32_t MagicianLight::magic()
{
    // The constructor takes the hit interval before the duration, the reverse of Spell; both are
    // int32_t, so a swap would still compile. The first row gives 30 / 5, room for 6 intervals,
    // and the last 120 / 1, room for 120.
    auto bolt = std::make_unique<attack::irene::Lightning>(KIND_ENEMY_ATTACK, 0, spell.boltHitInterval,
                                                            spell.boltDuration, 2.0F);
    bolt->facingRight = facingRight;
    bolt->x = x;
    bolt->y = y + 8;
    bolt->power = spell.boltPower;
    bolt->knockbackX = 5;
    bolt->knockbackY = 5;
    bolt->stunFrames = 2;
    if (effects[1] != nullptr) {
        bolt->setAnimation(effects[1].get());
    }
    spawnAttack(owner, std::move(bolt), hitSpark(), {0, 0, -150, 150, -150, 150});
    return 30;
}

}  // namespace morva::action::obj::enemy
