/*
 * Ties the shared Blood fight to the story boss's profile.
 */
#include "enemies/bosses/Blood.h"

namespace morva::action::obj {

Blood::Blood(int32_t level) : BloodFight(level, BLOOD_PROFILE) {}

}  // namespace morva::action::obj
