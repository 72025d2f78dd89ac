/*
 * Spawns two tornadoes in one cast, one on each side of the caster, without regard to the way it
 * faces. A single loop flag decides the side, the direction passed to the tornado and the sign of
 * its knockback, so the three cannot disagree. Strength and speed come from spell, filled earlier
 * by setupSpell.
 */
#include "enemies/ordinary/MagicianWind.h"

#include "action/obj/AttackRelease.h"
#include "action/obj/IObjectWorld.h"
#include "enemies/attacks/Tornado.h"

namespace morva::action::obj::enemy {

const EnemyDefinition MagicianWind::DEFINITION =
    definitionOf(u"image\\action\\enemy\\magician_wind.kte", u"image\\action\\enemy\\magician_wind_damage.kte",
                 u"image\\action\\common\\effect_magic_aura_wind.kte");

const MagicianLook MagicianWind::LOOK{
    DEFINITION.pictures.stand.path,
    DEFINITION.pictures.damage.path,
    DEFINITION.pictures.aura,
    u"image\\action\\common\\magic_square_arm_wind_in.kte",
    u"image\\action\\common\\magic_square_arm_wind_out.kte",
    180,
    {{{u"image\\action\\common\\effect_slash_wind.kte"}, {u"image\\action\\renis\\tornado.kte", 128, 128, 4}, {}}},
    {{true, true, false}},
};

// tornadoFadeStep, tornadoSpeed, tornadoDuration, tornadoPower.
const LevelTable<MagicianWind::Spell> MagicianWind::SPELLS{{{
    {5, 2, 30, 10}, {10, 3, 30, 15}, {10, 5, 35, 18}, {15, 7, 45, 20}, {20, 10, 50, 35},
}}};

int32_t MagicianWind::magic()
{
    for (const bool right : {false, true}) {
        // Speed is passed first, while Spell and its table start with the fade step. Both are
        // int32_t, so a swap would compile unnoticed.
        auto tornado = std::make_unique<attack::renis::Tornado>(spell.tornadoSpeed, right, spell.tornadoFadeStep,
                                                                 spell.tornadoDuration);
        tornado->x = right ? x + 50 : x - 50;
        tornado->y = y - 20;
        tornado->power = spell.tornadoPower;
        tornado->knockbackX = right ? 5 : -5;
        tornado->knockbackY = -10;
        tornado->stunFrames = 20;
        if (effects[1] != nullptr) {
            tornado->setAnimation(effects[1].get());
        }
        tornado->period = 4;
        tornado->motionFlags = MS_INVINCIBLE;
        // The box is set 13 below the tornado, which itself stands 20 above the caster, so its
        // middle is 7 above the caster's y.
        spawnAttack(owner, std::move(tornado), hitSpark(), {0, 13, -27, 27, -44, 44});
    }
    return 30;
}

}  // namespace morva::action::obj::enemy
