/*
 * Supplies the story pair's pictures and level values to the shared fight code.
 */
#include "enemies/bosses/Melfy.h"

namespace morva::action::obj {
namespace {

const HartonData MELFY_DATA = melfyData<STORY_PAIR_FOLDER>();

}  // namespace

Melfy::Melfy(int32_t level) : MelfyFight(level, MELFY_DATA) {}

}  // namespace morva::action::obj
