/*
 * Turns a motion-state word into readable text by testing its bits against a table of names.
 */
#include "enemies/common/MotionStateText.h"

#include <array>

namespace morva::action::obj::enemy {

namespace {

// The index is the bit number, so an entry out of order would give a flag the wrong name.
constexpr std::array<const char16_t*, 21> NAMES = {
    u"MS_STAND",  u"MS_INVINCIBLE", u"MS_MOVE",    u"MS_JUMP",
    u"MS_SQUAT",  u"MS_DASH",       u"MS_DAMAGE",  u"MS_DOWN",
    u"MS_DEAD",   u"MS_DISAPPEAR",  u"MS_PINCH",   u"MS_SOAK",
    u"MS_LIBERATION_START",         u"MS_LIBERATION", u"MS_HELP",
    u"MS_ATTACK", u"MS_DASH_ATTACK", u"MS_SKILL",  u"MS_HEAL",
    u"MS_MAGIC",  u"MS_SUPER_ARMOR",
};

}  // namespace

kolt::KString motionStateText(int32_t flags)
{
    kolt::KString text;
    for (size_t bit = 0; bit < NAMES.size(); ++bit) {
        // A word of 5 has bits 0 and 2 set and gives "MS_STAND MS_MOVE ".
        if ((static_cast<uint32_t>(flags) & (1U << bit)) != 0) {
            text.append(NAMES[bit]);
            text.append(u" ");
        }
    }
    return text;
}

}  // namespace morva::action::obj::enemy
