#pragma once
#include "action/obj/HitRect.h"

#include <memory>

namespace morva::action::obj {

class Animation;
class AttackObject;
class IObjectWorld;

// The steps every maker of an attack ends with, written once for both
// sides: the heroine's and her partners' attacks and the enemies'.

// The attack's one hit box; the second rectangle, which the world never
// reads, is kept equal to it.
void setHitBox(AttackObject& made, const HitRect& box);

// Hands the attack to the world, whose list for the attack's kind owns it
// from then on; without a world the attack is dropped.
void sendAttack(IObjectWorld* owner, std::unique_ptr<AttackObject> made);

// The usual close of a maker: the spark its hits show, its one hit box,
// then off to the world.
void spawnAttack(IObjectWorld* owner, std::unique_ptr<AttackObject> made, Animation* spark, const HitRect& box);

}  // namespace morva::action::obj
