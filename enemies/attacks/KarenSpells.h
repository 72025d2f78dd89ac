#pragma once
#include "action/obj/ObjectKind.h"

#include <cstdint>

namespace kolt::sound {
class ISound;
}

namespace morva::action::obj {
class Animation;
class IObjectWorld;
}  // namespace morva::action::obj

namespace morva::action::obj::attack {

// One of Karen's spells as its caster releases it: Karen beside the heroine
// and her shadow KuroKaren cast them the same way, with their own pictures,
// sparks, sounds and powers.
struct KarenSpell {
    IObjectWorld* world = nullptr;
    int32_t kind = KIND_ENEMY_ATTACK;  // whose attack list it joins
    Animation* picture = nullptr;      // the caster's record; each attack takes its own copy
    Animation* spark = nullptr;
    kolt::sound::ISound* sound = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    bool facingRight = false;
    int32_t power = 0;
};

// The ring of fire: the wheel's picture is dimmed before the wheel copies it,
// and the shots leave one every few updates, each turned on from the last,
// the first along the caster's facing.
struct FireRing {
    static constexpr int32_t WHEEL_ALPHA = 150;
    static constexpr float WHEEL_SCALE = 2.0F;
    static constexpr int32_t SHOTS = 20;
    static constexpr int32_t SHOT_TURN = 45;
    static constexpr int32_t SHOT_FIRST_DELAY = 30;
    static constexpr int32_t SHOT_SPACING = 5;
    static constexpr int32_t SHOT_HIT_INTERVAL = 10;
    static constexpr double SHOT_SPEED = 3.0;
};

// The rising wind, standing for riseDelay updates before it rises.
void releaseWindWall(const KarenSpell& spell, int32_t riseDelay);

// A thunder wave that shows after delay updates and bursts when its picture ends.
void releaseThunderWave(const KarenSpell& spell, int32_t animationPeriod, int32_t delay, int32_t hitInterval);

// The fire wheel, burning in place for one run of its picture.
void releaseFireWheel(const KarenSpell& spell, int32_t delay, int32_t hitInterval);

// The shots of the ring of fire, all from the spell's point.
void releaseFireShots(const KarenSpell& spell);

}  // namespace morva::action::obj::attack
