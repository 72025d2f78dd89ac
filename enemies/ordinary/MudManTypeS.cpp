/*
 * A MudMan whose item drop is replaced by a single scroll, handed to the owner.
 */
#include "enemies/ordinary/MudManTypeS.h"

#include "action/obj/TengeNoSho.h"
#include "enemies/ordinary/MudManDefinitions.h"

namespace morva::action::obj::enemy {

MudManTypeS::MudManTypeS(int32_t level) : MudMan(level, MUD_MAN_TYPE_S_DEFINITION, {250, 632, true, true}) {}

void MudManTypeS::dropItem()
{
    if (owner == nullptr) {
        return;
    }
    auto scroll = std::make_unique<TengeNoSho>();
    // The scroll is built first because it does the check itself. With no progress record it is
    // dropped anyway.
    if (const data::PlayerData* progress = owner->getProgress(); progress != nullptr && scroll->isOwnedIn(*progress)) {
        return;
    }
    scroll->x = x;
    scroll->y = y;
    scroll->owner = owner;
    scroll->setupImage();
    owner->addSpecialItem(std::move(scroll));
}

}  // namespace morva::action::obj::enemy
