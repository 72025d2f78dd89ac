/*
 * Small queries and actions the stage scenes share, each reaching the stage data or the object
 * manager through the scene passed in. They keep no state of their own, and each one tests for a
 * missing stage or world.
 */
#include "action/scene/stages/StageSceneSteps.h"

#include "action/obj/CharaObject.h"
#include "action/obj/MotionState.h"
#include "action/obj/ObjectManager.h"
#include "action/scene/ActionScene.h"
#include "action/stage/GridLayerKind.h"
#include "action/stage/StageData.h"

namespace morva::action::stages {

namespace {

constexpr int32_t LAST_CLOSED_ROW = 9;
constexpr int32_t SOLID = 2;

}  // namespace

int32_t currentRoom(const ActionScene& scene)
{
    const stage::StageData* data = scene.getStageData();
    // No goal room is -1, so a scene without stage data is in none of them.
    return data != nullptr ? data->getCurrentMapId() : -1;
}

bool isInRoom(const ActionScene& scene, int32_t room) { return currentRoom(scene) == room; }

bool hasNoBoss(const ActionScene& scene)
{
    const obj::ObjectManager* world = scene.getObjectManager();
    // A missing world gives false, or a stage would count as won before its world exists.
    return world != nullptr && world->boss == nullptr && world->multiBoss == nullptr;
}

bool hasNoEnemy(const ActionScene& scene)
{
    const obj::ObjectManager* world = scene.getObjectManager();
    return world != nullptr && world->areEnemyListsEmpty();
}

int32_t playerX(const ActionScene& scene)
{
    const obj::ObjectManager* world = scene.getObjectManager();
    const obj::CharaObject* me = world != nullptr ? world->getPlayerChara() : nullptr;
    return me != nullptr ? me->x : 0;
}

bool isPlayerStanding(const ActionScene& scene)
{
    const obj::ObjectManager* world = scene.getObjectManager();
    const obj::CharaObject* me = world != nullptr ? world->getPlayerChara() : nullptr;
    // Compares the whole word, so standing with another flag set fails.
    return me != nullptr && me->motionFlags == obj::MS_STAND;
}

void closeLeftSide(ActionScene& scene, int32_t room, int32_t firstRow, int32_t graphicKind, int32_t graphicValue)
{
    stage::StageData* data = scene.getStageData();
    if (data == nullptr) {
        return;
    }
    // Row by row, the picture before the ground, as the log is undone
    // newest first.
    for (int32_t row = firstRow; row <= LAST_CLOSED_ROW; ++row) {
        data->setCellLogged(graphicKind, room, 0, row, graphicValue);
        data->setCellLogged(stage::LAYER_ASIBA, room, 0, row, SOLID);
    }
}

void startBoss(ActionScene& scene, int32_t x, int32_t y)
{
    if (obj::ObjectManager* world = scene.getObjectManager()) {
        // The boss is placed first, so it is in the world when the battle start is asked for.
        world->placeBoss(x, y);
    }
    scene.startBossBattle();
}

}  // namespace morva::action::stages
