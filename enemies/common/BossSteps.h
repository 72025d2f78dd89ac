#pragma once
#include <cstdint>

namespace morva::action::obj {

class Boss;
class CharaObject;

// The end of an animation as the bosses and most shadows take it: an attack
// picture that has played through holds its last frame and starts the
// attack timer (the character's update ends the attack once the timer has
// passed its length); a dead character whose HP is gone is left with
// MS_DISAPPEAR alone; a dash attack ends standing or landing; a skill
// holds its last frame.
void onBossAnimationEnd(CharaObject& chara);

// The per-update hook of the bosses that never flinch: MS_SUPER_ARMOR is
// renewed while HP is left, and while the flag word is exactly MS_DEAD.
// Always true, as a frame hook answers.
bool keepSuperArmour(CharaObject& chara);

// The killing blow of the bosses that go at once, with no fall of their
// own: the boss dies from its damage pose and is left approaching (the mode
// its death fade runs in), its numbered state goes to `deadState`, and
// nothing it started outlives it.
void fallAtOnce(Boss& boss, int32_t& state, int32_t deadState);

}  // namespace morva::action::obj
