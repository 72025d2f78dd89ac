/*
 * Runs the shared Melfy fight on data built for the shadow pair's folder.
 */
#include "enemies/bosses/ShadowMelfy.h"

namespace morva::action::obj {
namespace {

const HartonData SHADOW_MELFY_DATA = melfyData<SHADOW_PAIR_FOLDER>();

}  // namespace

ShadowMelfy::ShadowMelfy(int32_t level) : MelfyFight(level, SHADOW_MELFY_DATA) {}

}  // namespace morva::action::obj
