/*
 * Finishes a newly built attack: spawnAttack sets the spark, setHitBox writes the box to both
 * rectangles, and sendAttack passes ownership to the world.
 */
#include "action/obj/AttackRelease.h"

#include "action/obj/AttackObject.h"
#include "action/obj/IObjectWorld.h"

namespace morva::action::obj {

void setHitBox(AttackObject& made, const HitRect& box)
{
    made.setHitRect(box.offsetX, box.offsetY, box.left, box.right, box.top, box.bottom);
    made.secondRect = box;
}

void sendAttack(IObjectWorld* owner, std::unique_ptr<AttackObject> made)
{
    // Set before the move below, after which made no longer holds the attack.
    made->owner = owner;
    if (owner != nullptr) {
        owner->addAttack(std::move(made));
    }
}

void spawnAttack(IObjectWorld* owner, std::unique_ptr<AttackObject> made, Animation* spark, const HitRect& box)
{
    made->setSparkAnimation(spark);
    setHitBox(*made, box);
    sendAttack(owner, std::move(made));
}

}  // namespace morva::action::obj
