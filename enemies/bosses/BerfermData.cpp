/*
 * Holds the two data sets that tell the story boss and its shadow apart, while BerfermFight runs
 * the same steps on either. Values are matched by position, so moving a field in BerfermLevel
 * silently shifts every row.
 */
#include "enemies/bosses/BerfermData.h"

namespace morva::action::obj {

// An idle count of 30 lets it rise on the 31st idle update. The first row reads as 1000 HP, fire
// speed 3 and wave speed 1.
const BerfermProfile BERFERM_PROFILE{
    u"Berferm::attack(int targetX, int targetY)",
    u"Berferm::magic()",
    30,
    true,
    {u"image\\action\\berferm\\berferm_stand.kte", u"image\\action\\berferm\\berferm_move1.kte",
     u"image\\action\\berferm\\berferm_move2.kte", u"image\\action\\berferm\\berferm_damage.kte",
     u"image\\action\\berferm\\berferm_dead.kte", u"image\\action\\berferm\\berferm_magic.kte",
     u"image\\action\\berferm\\berferm_attack.kte", u"image\\action\\berferm\\berferm_kill.kte"},
    {{{
        {1000, 3.0F, 1.0F, 1.0F, 20, 5, 10, 1, 1, 1},
        {2000, 4.0F, 1.0F, 1.0F, 30, 3, 6, 5, 2, 2},
        {3000, 5.0F, 1.0F, 1.0F, 15, 3, 6, 10, 3, 3},
        {4000, 6.0F, 1.0F, 1.0F, 50, 3, 6, 15, 5, 5},
        {5000, 7.0F, 2.0F, 1.0F, 6, 3, 6, 20, 6, 6},
    }}},
};

// Idles twice as long, and registers its kill sheet instead of owning it.
const BerfermProfile SHADOW_BERFERM_PROFILE{
    u"ShadowBerferm::attack(int targetX, int targetY)",
    u"ShadowBerferm::magic()",
    60,
    false,
    {u"image\\action\\shadow\\berferm_stand.kte", u"image\\action\\shadow\\berferm_move1.kte",
     u"image\\action\\shadow\\berferm_move2.kte", u"image\\action\\shadow\\berferm_damage.kte",
     u"image\\action\\shadow\\berferm_dead.kte", u"image\\action\\shadow\\berferm_magic.kte",
     u"image\\action\\shadow\\berferm_attack.kte", u"image\\action\\shadow\\berferm_kill.kte"},
    {{{
        {500, 5.0F, 1.0F, 1.0F, 20, 5, 10, 2, 3, 1},
        {800, 7.0F, 1.0F, 1.0F, 30, 4, 8, 3, 5, 1},
        {1700, 10.0F, 1.0F, 1.0F, 15, 3, 6, 5, 3, 1},
        {2500, 12.0F, 1.0F, 1.0F, 50, 3, 5, 8, 3, 1},
        {4000, 15.0F, 2.0F, 1.0F, 6, 2, 3, 10, 3, 1},
    }}},
};

}  // namespace morva::action::obj
