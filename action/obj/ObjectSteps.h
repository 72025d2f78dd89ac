#pragma once

namespace morva::action::obj {

class AttackObject;
class CharaObject;

// The world's per-frame steps of a character and of an attack against the
// room: the tick, the water rate, the ground step that lands or drops the
// mover, and for characters the picture choice and the fall out of the room.
// The object manager runs them for every character and attack it holds.
class ObjectSteps {
public:
    // True when the character is finished (its own step said so, or it fell
    // below the room, which leaves it without health).
    static bool updateChara(CharaObject& chara);
    // True when the attack is finished.
    static bool updateAttackObject(AttackObject& attack);
};

}  // namespace morva::action::obj
