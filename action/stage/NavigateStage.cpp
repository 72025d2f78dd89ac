/*
 * Adds a single queued item, in room 3, to what the StageData base class already does.
 */
#include "action/stage/NavigateStage.h"

#include "action/obj/RengeNoSho.h"

namespace morva::action::stage {

void NavigateStage::placeSpecialItems(platform::gfx::Device* /*graphics*/)
{
    queueSpecialItem(queuedItems, std::make_unique<obj::RengeNoSho>(true), 3, 9, 3);
}

}  // namespace morva::action::stage
