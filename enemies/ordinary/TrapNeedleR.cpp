/*
 * Builds the turned needle strip from its definition, with 3 placing the strike below.
 */
#include "enemies/ordinary/TrapNeedleR.h"

#include "enemies/ordinary/StationaryDefinitions.h"

namespace morva::action::obj::enemy {

TrapNeedleR::TrapNeedleR() : NeedleStrip(TRAP_NEEDLE_R_DEFINITION, 3) {}

}  // namespace morva::action::obj::enemy
