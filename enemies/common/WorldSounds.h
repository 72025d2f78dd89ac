#pragma once
#include <span>

namespace kolt::sound {
class ISound;
class SoundManager;
}  // namespace kolt::sound

namespace morva::action::obj {
class IObjectWorld;
}

namespace morva::action::obj::enemy {

// The world's sound cache; none where the world has no sound manager (the
// tests' worlds).
kolt::sound::SoundManager* worldSounds(IObjectWorld* owner);

// Each file's sound from the world's cache into the slot beside it; the
// slots stay as they are where there is no cache.
void fetchSounds(IObjectWorld* owner, std::span<kolt::sound::ISound*> slots, std::span<const char16_t* const> files);

}  // namespace morva::action::obj::enemy
