/*
 * Changes a stage's own data in place, so that a test starts close to a room or ends its fights
 * sooner.
 */
#include "tests/e2e/common/StageShortcuts.h"

#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/stage/StageData.h"
#include "action/stage/StageMap.h"

#include <cstdlib>

namespace morva::test {

namespace {

// How near a foe stands to the heroine before its fight is shortened.
constexpr int kNearFoe = 200;

}  // namespace

void restartBefore(action::ActionScene& stage, int room)
{
    action::stage::StageData& data = *stage.getStageData();
    data.restartMapId = room - 1;
    // Room `room - 1` must exist in the stage data, since the lookup's result is used unchecked.
    data.restartX = data.findMap(room - 1)->getMapWidth() - 64;
    // 320 - 18 = 302, a height within row 9.
    data.restartY = 10 * 32 - (544 - 526);
    stage.restart();
}

void shortenFightsNear(action::obj::ObjectManager& world, const action::obj::CharaObject& me)
{
    for (const auto& slot : world.activeEnemyList) {
        // Height is ignored: a foe 199 to either side counts, one at 200 does not. The hp test
        // keeps a foe already at 0 from being raised to 1.
        if (slot.enemy != world.boss.get() && slot.enemy->hp > 1 && std::abs(slot.enemy->x - me.x) < kNearFoe) {
            slot.enemy->hp = 1;
        }
    }
}

}  // namespace morva::test
