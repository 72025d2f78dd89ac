#pragma once

namespace morva::action::obj {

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

}  // namespace morva::action::obj
