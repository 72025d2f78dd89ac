/*
 * Builds one FlareBurst at the caster's position and gives it up through spawnAttack. Speed, step
 * interval and life come from spell, which setupSpell must have filled for the level first; the
 * target is looked up through the owner at the moment of casting.
 */
#include "enemies/ordinary/MagicianFire.h"

#include "action/obj/AttackRelease.h"
#include "action/obj/ObjectManager.h"
#include "enemies/attacks/FlareBurst.h"

namespace morva::action::obj::enemy {

const EnemyDefinition MagicianFire::DEFINITION =
    definitionOf(u"image\\action\\enemy\\magician_fire.kte", u"image\\action\\enemy\\magician_fire_damage.kte",
                 u"image\\action\\common\\effect_magic_aura_fire.kte");

const MagicianLook MagicianFire::LOOK{
    DEFINITION.pictures.stand.path,
    DEFINITION.pictures.damage.path,
    DEFINITION.pictures.aura,
    u"image\\action\\common\\magic_square_arm_fire_in.kte",
    u"image\\action\\common\\magic_square_arm_fire_out.kte",
    180,
    {{{u"image\\action\\common\\effect_plasma_fire.kte", 64, 64, 16},
      {u"image\\action\\blood\\flareBlast_core.kte"},
      {u"image\\action\\blood\\flareBlast_burn.kte", 64, 64, 13}}},
    {{false, true, true}},
};

// burstSpeed, burstStepInterval, burstLife, the stored (unread) power.
const LevelTable<MagicianFire::Spell> MagicianFire::SPELLS{{{
    {10.0F, 15, 180, 5}, {10.0F, 10, 200, 10}, {15.0F, 8, 210, 15}, {17.5F, 5, 240, 18}, {21.0F, 3, 270, 23},
}}};

int32_t MagicianFire::magic()
{
    // The player is reached only through an ObjectManager. For an owner of another type, or a null
    // one, the cast gives null and the burst is built with a null target.
    auto* world = dynamic_cast<ObjectManager*>(owner);
    auto burst = std::make_unique<attack::blood::FlareBurst>(world != nullptr ? world->getPlayerChara() : nullptr,
                                                             spell.burstSpeed, spell.burstStepInterval, spell.burstLife);
    burst->x = x;
    burst->y = y;
    // The level changes the burst's speed, step interval and life, but not this value.
    burst->power = BURST_POWER;
    burst->knockbackX = -2;
    burst->knockbackY = -5;
    burst->stunFrames = 5;
    burst->setPictures(effects[1].get(), effects[2].get());
    burst->motionFlags = MS_INVINCIBLE;
    spawnAttack(owner, std::move(burst), hitSpark(), {0, 0, -15, 15, -15, 15});
    return 30;
}

}  // namespace morva::action::obj::enemy
