#pragma once
#include "action/obj/AttackAttribute.h"
#include "action/obj/DrawMode.h"
#include "action/obj/ObjectKind.h"

#include <cstdint>

namespace kolt::sound {
class ISound;
}

namespace morva::action::obj {

class Animation;

// What every place that releases a melee strike fills in: the side, the
// attribute, the box around the character, the blow itself, the character's
// pose while it strikes, and how its hits look and sound. One per move of a
// character's table; CharaObject::createAttack turns it into a Slash.
struct AttackSpawn {
    int32_t kind = KIND_ENEMY_ATTACK;  // player or enemy attack
    int32_t attribute = ATTRIBUTE_NONE;
    int32_t offsetX = 0;  // from the character, for one facing left
    int32_t offsetY = 0;
    int32_t halfWidth = 0;
    int32_t halfHeight = 0;
    int32_t power = 0;
    int32_t knockbackX = 5;
    int32_t knockbackY = 10;
    int32_t stunFrames = -1;  // negative: the target's own stun length
    int32_t period = 5;       // the character's animation period while striking
    int32_t delay = 0;        // updates before the strike is active
    Animation* attackAnimation = nullptr;  // the character's pose; none keeps its picture
    Animation* sparkAnimation = nullptr;   // the picture of the hit sparks
    kolt::sound::ISound* sound = nullptr;  // played with each spark
    int32_t sparkDrawMode = DRAW_ADD;
};

}  // namespace morva::action::obj
