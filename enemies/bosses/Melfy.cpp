#include "enemies/bosses/Melfy.h"

namespace morva::action::obj {
namespace {

// Per level: hp, ice-spike power, blizzard power, -, weapon spin, weapon hit period.
constexpr HartonData melfyData()
{
    HartonData d;
    d.stand = {u"image\\action\\melmil\\melfy_stand.kte", 128, 128, 13};
    d.walk = {u"image\\action\\melmil\\melfy_move.kte", 128, 128, 4};
    d.jump = {u"image\\action\\melmil\\melfy_jump.kte", 128, 128, 2};
    d.damage = {u"image\\action\\melmil\\melfy_damage.kte", 0, 0, -1};
    d.dead = {u"image\\action\\melmil\\melfy_dead.kte", 128, 128, 16};
    d.magic = {u"image\\action\\melmil\\melfy_magic.kte", 128, 128, 2};
    d.roll = {u"image\\action\\melmil\\melfy_attack_roll.kte", 128, 128, 2};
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

const HartonData MELFY_DATA = melfyData();

}  // namespace

Melfy::Melfy(int32_t level) : MelfyFight(level, MELFY_DATA) {}

}  // namespace morva::action::obj
