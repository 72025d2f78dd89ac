/*
 * Runs the shared Berferm fight on the story boss's own data.
 */
#include "enemies/bosses/Berferm.h"

namespace morva::action::obj {

Berferm::Berferm(int32_t level) : BerfermFight(level, BERFERM_PROFILE) {}

}  // namespace morva::action::obj
