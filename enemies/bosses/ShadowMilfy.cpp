#include "enemies/bosses/ShadowMilfy.h"

namespace morva::action::obj {
namespace {

// Per level: hp, ice-spike power, -, icicle power, weapon spin, weapon hit period.
const HartonData SHADOW_MILFY_DATA = milfyData<SHADOW_PAIR_FOLDER>({{{
    {300, 1, 0, 10, 15, 10},
    {500, 1, 0, 12, 15, 5},
    {1000, 1, 0, 15, 15, 4},
    {2000, 1, 0, 20, 15, 3},
    {3500, 1, 0, 25, 15, 2},
}}});

}  // namespace

ShadowMilfy::ShadowMilfy(int32_t level) : MilfyFight(level, SHADOW_MILFY_DATA) {}

}  // namespace morva::action::obj
