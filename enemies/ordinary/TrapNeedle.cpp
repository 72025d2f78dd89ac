/*
 * Builds the needle strip from its definition, with -3 placing the strike above.
 */
#include "enemies/ordinary/TrapNeedle.h"

#include "enemies/ordinary/StationaryDefinitions.h"

namespace morva::action::obj::enemy {

TrapNeedle::TrapNeedle() : NeedleStrip(TRAP_NEEDLE_DEFINITION, -3) {}

}  // namespace morva::action::obj::enemy
