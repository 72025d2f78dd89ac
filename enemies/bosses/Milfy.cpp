#include "enemies/bosses/Milfy.h"

namespace morva::action::obj {
namespace {

// Per level: hp, ice-spike power, -, icicle power, weapon spin, weapon hit period.
constexpr HartonData milfyData()
{
    HartonData d;
    d.stand = {u"image\\action\\melmil\\milfy_stand.kte", 128, 128, 13};
    d.walk = {u"image\\action\\melmil\\milfy_move.kte", 128, 128, 4};
    d.jump = {u"image\\action\\melmil\\milfy_jump.kte", 128, 128, 2};
    d.damage = {u"image\\action\\melmil\\milfy_damage.kte", 0, 0, -1};
    d.dead = {u"image\\action\\melmil\\milfy_dead.kte", 128, 128, 16};
    d.magic = {u"image\\action\\melmil\\milfy_magic.kte", 128, 128, 2};
    d.roll = {u"image\\action\\melmil\\milfy_attack_roll.kte", 128, 128, 2};
    d.scythe = u"image\\action\\melmil\\milfy_kerberos_claw.kte";
    d.scytheHover = 60;
    d.scytheFlightTime = 180;
    d.scytheRange = 500;
    d.levels = {{{
        {300, 1, 0, 1, 15, 10},
        {500, 1, 0, 7, 15, 5},
        {1000, 1, 0, 15, 15, 4},
        {2000, 1, 0, 23, 15, 3},
        {3500, 1, 0, 30, 15, 2},
    }}};
    return d;
}

const HartonData MILFY_DATA = milfyData();

}  // namespace

Milfy::Milfy(int32_t level) : MilfyFight(level, MILFY_DATA) {}

}  // namespace morva::action::obj
