/*
 * Builds the shared Blood fight on the shadow's own profile.
 */
#include "enemies/bosses/ShadowBlood.h"

namespace morva::action::obj {

ShadowBlood::ShadowBlood(int32_t level) : BloodFight(level, SHADOW_BLOOD_PROFILE) {}

}  // namespace morva::action::obj
