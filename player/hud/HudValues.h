#pragma once
#include <cstdint>

namespace morva::action::cmp {

// What the head-up display reads of the stage each frame, taken by the
// action scene from the player, the spirit receiver, the boss and the
// object manager's combo count after the object world's update.
struct HudValues {
    int hp = 0;
    int skillPoints = 0;
    // The player's motion-state word (MS_*).
    int32_t playerFlags = 0;
    // The receiver's liberation gauge, 0..1000.
    int spiritGauge = 0;
    // Negative while the receiver takes in no spirit.
    int soakCounter = -1;
    // The boss HP report: -1 without a boss.
    int bossHp = -1;
    int combo = 0;
};

}  // namespace morva::action::cmp
