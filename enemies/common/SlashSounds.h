#pragma once
#include <array>
#include <cstdint>

namespace kolt::sound {
class ISound;
}

namespace morva::action::obj {
class IObjectWorld;
}

namespace morva::action::obj::enemy {

// The five slash sounds "sound/zan1.wav" .. "sound/zan5.wav" from the world's
// sound cache; none where the world has no sound manager (the tests' worlds).
struct SlashSounds {
    static constexpr int32_t COUNT = 5;

    void load(IObjectWorld* owner);
    // Sound n of 1 .. 5, or null.
    kolt::sound::ISound* zan(int32_t n) const;

    std::array<kolt::sound::ISound*, COUNT> sounds{};
};

}  // namespace morva::action::obj::enemy
