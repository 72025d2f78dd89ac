/*
 * Builds a MudMan from the blue definition, under the same rules as the plain one.
 */
#include "enemies/ordinary/MudManBlue.h"

#include "enemies/ordinary/MudManDefinitions.h"

namespace morva::action::obj::enemy {

MudManBlue::MudManBlue(int32_t level) : MudMan(level, MUD_MAN_BLUE_DEFINITION, {250, 632, true, true}) {}

}  // namespace morva::action::obj::enemy
