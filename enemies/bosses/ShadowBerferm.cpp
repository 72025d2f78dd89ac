/*
 * Builds the shared Berferm fight on the shadow's own profile.
 */
#include "enemies/bosses/ShadowBerferm.h"

namespace morva::action::obj {

ShadowBerferm::ShadowBerferm(int32_t level) : BerfermFight(level, SHADOW_BERFERM_PROFILE) {}

}  // namespace morva::action::obj
