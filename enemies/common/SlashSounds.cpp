/*
 * Fetches the numbered slash sounds from the world and hands them out by number; before load, each
 * is null.
 */
#include "enemies/common/SlashSounds.h"

#include "enemies/common/WorldSounds.h"

namespace morva::action::obj::enemy {
namespace {

constexpr std::array<const char16_t*, SlashSounds::COUNT> ZAN_PATHS{
    u"sound/zan1.wav", u"sound/zan2.wav", u"sound/zan3.wav", u"sound/zan4.wav", u"sound/zan5.wav",
};

}  // namespace

void SlashSounds::load(IObjectWorld* owner)
{
    fetchSounds(owner, sounds, ZAN_PATHS);
}

kolt::sound::ISound* SlashSounds::zan(int32_t n) const
{
    // Numbers start at 1, so zan(1) is sounds[0], while 0 and 6 give null.
    return n >= 1 && n <= COUNT ? sounds[static_cast<size_t>(n - 1)] : nullptr;
}

}  // namespace morva::action::obj::enemy
