/*
 * Supplies the numbers and sheet paths that turn one shared fight into either the story boss or
 * its shadow. Values bind to BloodProfile and BloodLevel by position, so a field moved there must
 * move in both tables.
 */
#include "enemies/bosses/BloodData.h"

namespace morva::action::obj {

const BloodProfile BLOOD_PROFILE{
    u"Blood::magic()",
    10,
    20,
    true,
    {u"image\\action\\blood\\blood_stand.kte", u"image\\action\\blood\\blood_dash.kte",
     u"image\\action\\blood\\blood_damage.kte", u"image\\action\\blood\\blood_dead.kte",
     u"image\\action\\blood\\blood_magic.kte", u"image\\action\\blood\\blood_attack1.kte",
     u"image\\action\\blood\\blood_attack2.kte", u"image\\action\\blood\\blood_attack_bv.kte"},
    {{{
        {500, 5, 10.0F, 15, 180, 5, 1, 1, 1},
        {800, 10, 12.5F, 10, 200, 4, 7, 5, 7},
        {1700, 15, 15.0F, 8, 210, 4, 20, 10, 15},
        {2500, 25, 16.5F, 5, 240, 4, 30, 15, 20},
        {4000, 35, 18.0F, 3, 270, 4, 40, 20, 30},
    }}},
};

// HP and dash speed match the story boss level by level, while pacing, burst and powers differ: in
// the last row the burst flies at 21.0 with 23 power, against 18.0 and 40.
const BloodProfile SHADOW_BLOOD_PROFILE{
    u"ShadowBlood::magic()",
    30,
    60,
    false,
    {u"image\\action\\shadow\\blood_stand.kte", u"image\\action\\shadow\\blood_dash.kte",
     u"image\\action\\shadow\\blood_damage.kte", u"image\\action\\shadow\\blood_dead.kte",
     u"image\\action\\shadow\\blood_magic.kte", u"image\\action\\shadow\\blood_attack1.kte",
     u"image\\action\\shadow\\blood_attack2.kte", u"image\\action\\shadow\\blood_attack_bv.kte"},
    {{{
        {500, 5, 10.0F, 15, 180, 5, 5, 5, 3},
        {800, 10, 10.5F, 10, 200, 4, 10, 7, 5},
        {1700, 15, 15.0F, 8, 210, 4, 15, 10, 5},
        {2500, 25, 17.5F, 5, 240, 3, 18, 10, 10},
        {4000, 35, 21.0F, 3, 270, 2, 23, 10, 13},
    }}},
};

}  // namespace morva::action::obj
