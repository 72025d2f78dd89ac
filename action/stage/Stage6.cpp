/*
 * Scripts a stage in which the player fights through rooms 3, 5, 7, 9 and 11. Entering one of them
 * runs onMapChanged, which queues a walk and spawns the enemies; onEventEnd then shuts column 0,
 * and onFrame cuts the way on once the enemy lists are empty. The cell changes go through the base
 * class's logged setter, so a restart takes them back, after which afterEnterMap shuts the column
 * behind the restart room again. Room 15 gets a boss and a halt instead.
 */
#include "action/stage/Stage6.h"

#include "action/obj/ObjectIds.h"
#include "action/obj/ObjectManager.h"
#include "action/obj/enemy/Enemy.h"
#include "action/obj/enemy/IPairedEnemy.h"
#include "action/stage/StageMap.h"

namespace morva::action::stage {

namespace {

// No rule has a rush room as its destination, so a fall in one goes back to the last point a rule
// set. Going from 3 to 4 stores room 4 at (160, 526), and entering 5 afterwards leaves that point
// alone.
constexpr RestartRule RESTARTS[] = {
    {3, 4, ANY_ROOM, 160, 526},
    {5, 6, ANY_ROOM, 160, 526},
    {9, 10, ANY_ROOM, 160, 526},
    {11, 12, ANY_ROOM, 160, 526},
    {13, 14, ANY_ROOM, 160, 526},
    {7, 8, 8, 160, 334},
};

constexpr ShiftRule SHIFTS[] = {
    {7, 8, ShiftKind::BlackSweep},
    {8, 7, ShiftKind::BlackSweep},
    {12, 13, ShiftKind::BlackSweep},
    {13, 12, ShiftKind::BlackSweep},
    {13, 14, ShiftKind::BlackSweep},
    {14, 13, ShiftKind::BlackSweep},
    {22, 23, ShiftKind::LongRightScroll},
};

bool isRushRoom(int32_t room)
{
    return room == 3 || room == 5 || room == 7 || room == 9 || room == 11;
}

// The top row of the way on out of a rush room, -1 for another room.
int32_t openingTop(int32_t room)
{
    switch (room) {
    case 3: return 6;
    case 5: return 5;
    case 7: return 4;
    case 9: return 3;
    case 11: return 2;
    default: return -1;
    }
}

// The rows of column 0 shut after a restart in a room past a rush room.
struct ClosedBehind {
    int32_t room;
    int32_t firstRow;
    int32_t lastRow;
};

// Room 8's way in lies higher than the others', so less of its edge shuts.
constexpr ClosedBehind CLOSED_BEHIND[] = {{4, 6, 9}, {6, 5, 9}, {8, 1, 6}, {10, 3, 9}, {12, 2, 9}};

}  // namespace

void Stage6::setRestartPoint(int32_t fromMapId, int32_t toMapId)
{
    restartByRules(RESTARTS, fromMapId, toMapId);
}

void Stage6::onMapChanged(int32_t fromMapId, int32_t toMapId)
{
    if (isRushRoom(toMapId)) {
        walk(30, 1);
        spawnShadows(toMapId);
    } else if (toMapId == 4 || toMapId == 6 || toMapId == 8 || toMapId == 10 || (fromMapId == 11 && toMapId == 12) ||
               (fromMapId == 14 && toMapId == 15)) {
        // Rooms 12 and 15 also ask which room was left: 12 can be entered from 13 as well, and no
        // walk is queued then.
        walk(50, 1);
    }
}

std::unique_ptr<shift::Shifter> Stage6::createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                         const shift::ScreenSize& /*screen*/, int32_t position)
{
    return shifterByRules(SHIFTS, fromMap, toMap, position);
}

void Stage6::onMapEntered(int32_t mapId)
{
    // The base class calls this after enterCurrentMap, so the boss is placed once the old room's
    // objects have been cleared.
    if (mapId == 15) {
        placeBossAt(550, 526);
    }
}

void Stage6::onFrame()
{
    // While a change of room runs the new room's shadows may not be there yet.
    if (objectManager == nullptr || getShifter() != nullptr || !objectManager->areEnemyListsEmpty()) {
        return;
    }
    const int32_t room = getCurrentMapId();
    const int32_t column = room == 11 ? 13 : 12;
    const int32_t firstRow = openingTop(room);
    StageMap* map = currentMap();
    // A 0 at row 8 means the way is already open. Without this test each frame in an emptied room
    // would log the same writes again.
    if (firstRow < 0 || map == nullptr || map->cell(column, 8) == 0) {
        return;
    }
    // Room 3 clears rows 6 to 8 of column 12; room 11 clears rows 2 to 8 of column 13.
    for (int32_t row = firstRow; row <= 8; ++row) {
        setCellLogged(LAYER_BACK_BACK, room, column, row, 0);
        setCellLogged(LAYER_ASIBA, room, column, row, 0);
    }
    setCellLogged(LAYER_BACK_BACK, room, column, 9, 3);
}

void Stage6::onEventEnd()
{
    const int32_t room = getCurrentMapId();
    if (isRushRoom(room)) {
        closeColumn(room, 0, 0, 9);
    } else if (room == 15) {
        standAndHalt();
    }
}

void Stage6::afterEnterMap()
{
    const int32_t room = getCurrentMapId();
    for (const ClosedBehind& closed : CLOSED_BEHIND) {
        if (closed.room == room) {
            // enterMap has just undone the logged changes, so the column has to be shut anew on
            // each restart.
            closeColumn(room, 0, closed.firstRow, closed.lastRow);
        }
    }
}

void Stage6::spawnShadows(int32_t room)
{
    if (objectManager == nullptr) {
        return;
    }
    switch (room) {
    case 3:
        objectManager->spawnEnemy(obj::EID_SHADOW_RENIS, 736, 526);
        break;
    case 5: {
        obj::enemy::Enemy* melfy = objectManager->spawnEnemy(obj::EID_SHADOW_MELFY, 350, 526);
        obj::enemy::Enemy* milfy = objectManager->spawnEnemy(obj::EID_SHADOW_MILFY, 400, 526);
        // The cast gives null for a null pointer or an enemy without the interface, and the link
        // is then skipped.
        if (auto* twin = dynamic_cast<obj::enemy::IPairedEnemy*>(melfy)) {
            twin->setPartnerEnemy(milfy);
        }
        if (auto* twin = dynamic_cast<obj::enemy::IPairedEnemy*>(milfy)) {
            twin->setPartnerEnemy(melfy);
        }
        break;
    }
    case 7:
        objectManager->spawnEnemy(obj::EID_SHADOW_IRENE, 736, 526);
        break;
    case 9:
        objectManager->spawnEnemy(obj::EID_SHADOW_BLOOD, 736, 526);
        break;
    case 11:
        objectManager->spawnEnemy(obj::EID_SHADOW_BERFERM, 736, 526);
        break;
    default:
        break;
    }
}

}  // namespace morva::action::stage
