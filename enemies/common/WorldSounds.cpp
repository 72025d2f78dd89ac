/*
 * Gets sounds for enemies through the world they live in.
 */
#include "enemies/common/WorldSounds.h"

#include "action/obj/ObjectManager.h"
#include "classlib/sound/SoundManager.h"

#include <algorithm>

namespace morva::action::obj::enemy {

kolt::sound::SoundManager* worldSounds(IObjectWorld* owner)
{
    // A null owner or another kind of world makes the cast null, so both give no manager.
    const auto* world = dynamic_cast<ObjectManager*>(owner);
    return world != nullptr ? world->soundManager : nullptr;
}

void fetchSounds(IObjectWorld* owner, std::span<kolt::sound::ISound*> slots, std::span<const char16_t* const> files)
{
    kolt::sound::SoundManager* manager = worldSounds(owner);
    if (manager == nullptr) {
        return;
    }
    // The shorter span sets the count, so surplus slots keep their old pointers.
    const size_t count = std::min(slots.size(), files.size());
    for (size_t i = 0; i < count; ++i) {
        slots[i] = manager->getSE(files[i]);
    }
}

}  // namespace morva::action::obj::enemy
