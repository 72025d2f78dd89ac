#include "enemies/bosses/Milfy.h"

namespace morva::action::obj {
namespace {

// Per level: hp, ice-spike power, -, icicle power, weapon spin, weapon hit period.
const HartonData MILFY_DATA = milfyData<STORY_PAIR_FOLDER>({{{
    {300, 1, 0, 1, 15, 10},
    {500, 1, 0, 7, 15, 5},
    {1000, 1, 0, 15, 15, 4},
    {2000, 1, 0, 23, 15, 3},
    {3500, 1, 0, 30, 15, 2},
}}});

}  // namespace

Milfy::Milfy(int32_t level) : MilfyFight(level, MILFY_DATA) {}

}  // namespace morva::action::obj
