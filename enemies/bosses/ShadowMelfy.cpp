#include "enemies/bosses/ShadowMelfy.h"

namespace morva::action::obj {
namespace {

// Per level: hp, ice-spike power, blizzard power, -, weapon spin, weapon hit period.
constexpr HartonData shadowMelfyData()
{
    HartonData d;
    d.stand = {u"image\\action\\shadow\\melfy_stand.kte", 128, 128, 13};
    d.walk = {u"image\\action\\shadow\\melfy_move.kte", 128, 128, 4};
    d.jump = {u"image\\action\\shadow\\melfy_jump.kte", 128, 128, 2};
    d.damage = {u"image\\action\\shadow\\melfy_damage.kte", 0, 0, -1};
    d.dead = {u"image\\action\\shadow\\melfy_dead.kte", 128, 128, 16};
    d.magic = {u"image\\action\\shadow\\melfy_magic.kte", 128, 128, 2};
    d.roll = {u"image\\action\\shadow\\melfy_attack_roll.kte", 128, 128, 2};
    d.sweep = {u"image\\action\\shadow\\milfy_attack_harai.kte", 128, 128, 6};
    d.scythe = u"image\\action\\melmil\\melfy_dragon_break.kte";
    d.scytheHover = 150;
    d.scytheFlightTime = 180;
    d.scytheRange = 70;
    d.levels = {{{
        {300, 1, 1, 0, 10, 30},
        {500, 1, 2, 0, 15, 20},
        {1000, 1, 3, 0, 15, 15},
        {2000, 2, 4, 0, 15, 10},
        {3500, 3, 5, 0, 15, 5},
    }}};
    return d;
}

const HartonData SHADOW_MELFY_DATA = shadowMelfyData();

}  // namespace

ShadowMelfy::ShadowMelfy(int32_t level) : MelfyFight(level, SHADOW_MELFY_DATA) {}

}  // namespace morva::action::obj
