/*
 * Looks up a stage's boss for code that must know whether it can be fought now, with the stage
 * overload deferring to the object manager one.
 */
#include "tools/runner/StandingBoss.h"

#include "action/obj/Boss.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"

#include <algorithm>

namespace morva::runner {

namespace obj = action::obj;

obj::Boss* standingBoss(const obj::ObjectManager& world)
{
    obj::Boss* boss = world.boss.get();
    if (boss == nullptr || boss->hp <= 0 || boss->dead) {
        return nullptr;
    }
    // Matches by address, so a living boss not yet entered in the active list still gives null.
    const auto listed = [boss](const obj::ObjectManager::EnemySlot& slot) { return slot.enemy == boss; };
    return std::any_of(world.activeEnemyList.begin(), world.activeEnemyList.end(), listed) ? boss : nullptr;
}

obj::Boss* standingBoss(const action::ActionScene& stage)
{
    const obj::ObjectManager* world = stage.getObjectManager();
    return world != nullptr ? standingBoss(*world) : nullptr;
}

}  // namespace morva::runner
