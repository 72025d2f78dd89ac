/*
 * Runs a chapter in which entrances shut behind the player and open again later. A change of room
 * first passes through onMapChanged, which may start a walk, undo the grid changes made so far or
 * shut the entrance at once; where a walk was started, onEventEnd shuts the entrance when it has
 * run out. The room lists in isArena, walksIn and onMapChanged therefore have to agree, and the
 * alias table must follow the exit ids stored in the maps.
 */
#include "action/stage/Stage4.h"

#include "action/obj/FireAmulet.h"
#include "action/obj/GekkaNoSho.h"

namespace morva::action::stage {

namespace {

constexpr RestartRule RESTARTS[] = {
    {3, 4, 4, 32, 270},
    {13, 14, 14, 32, 270},
    {15, 16, 16, 416, 398},
};

// Rules with ANY_ROOM go by the room entered alone, so 4 to 20 and 9 to 20 look the same. Rooms 10
// and 14 have no such rule, and the sweeps into them need pairs of their own.
constexpr ShiftRule SHIFTS[] = {
    {ANY_ROOM, 4, ShiftKind::BlackSweep},
    {ANY_ROOM, 5, ShiftKind::BlackSweep},
    {ANY_ROOM, 6, ShiftKind::BlackSweep},
    {ANY_ROOM, 7, ShiftKind::BlackSweep},
    {ANY_ROOM, 8, ShiftKind::BlackSweep},
    {ANY_ROOM, 9, ShiftKind::BlackSweep},
    {ANY_ROOM, 11, ShiftKind::BlackSweep},
    {ANY_ROOM, 12, ShiftKind::BlackSweep},
    {ANY_ROOM, 13, ShiftKind::BlackSweep},
    {ANY_ROOM, 20, ShiftKind::BlackSweep},
    {10, 12, ShiftKind::BlackSweep},
    {12, 10, ShiftKind::BlackSweep},
    {13, 14, ShiftKind::BlackSweep},
    {14, 13, ShiftKind::BlackSweep},
    {16, 17, ShiftKind::LongRightScroll},
};

// The id searched in the target room's entry edge for a change.
struct RoomAlias {
    int32_t from;
    int32_t to;
    int32_t searched;
};

// The id follows the arena, not the room left: 80 for 5, 81 for 8, 82 for 13 and 83 for 20. The
// ways back from 8 and 20 to room 4 both search 3.
constexpr RoomAlias ALIASES[] = {
    {4, 5, 80},  {4, 8, 81},  {4, 20, 83}, {6, 8, 81},  {6, 20, 83},  {8, 4, 3},   {20, 4, 3},
    {9, 13, 82}, {9, 20, 83}, {12, 5, 80}, {12, 8, 81}, {12, 13, 82},
};

// The rooms whose entrance shuts behind the player.
bool isArena(int32_t room)
{
    return room == 5 || room == 7 || room == 8 || room == 11 || room == 13 || room == 20;
}

// Directed pairs that start a walk. The changes 6 to 5, 9 to 7, 12 to 11 and 14 to 13 also lead
// into arenas but are left out here, because onMapChanged shuts those entrances at once.
bool walksIn(int32_t from, int32_t to)
{
    switch (from) {
    case 4: return to == 5 || to == 8 || to == 20;
    case 6: return to == 7 || to == 8 || to == 20;
    case 9: return to == 11 || to == 13 || to == 20;
    case 12: return to == 5 || to == 8 || to == 13;
    case 16: return to == 17;
    default: return false;
    }
}

}  // namespace

void Stage4::setRestartPoint(int32_t fromMapId, int32_t toMapId)
{
    restartByRules(RESTARTS, fromMapId, toMapId);
}

void Stage4::onMapChanged(int32_t fromMapId, int32_t toMapId)
{
    if (walksIn(fromMapId, toMapId)) {
        walk(50, 1);
    }
    // Entering an arena keeps the changes made so far; leaving it for another kind of room, as
    // from 20 to 4, undoes them.
    if (!isArena(toMapId) || (fromMapId == 16 && toMapId == 17)) {
        undoGridChanges();
    }
    // No walk is started for these four pairs, so no end of a walk would come to shut the
    // entrance.
    if ((fromMapId == 6 && toMapId == 5) || (fromMapId == 9 && toMapId == 7) || (fromMapId == 12 && toMapId == 11) ||
        (fromMapId == 14 && toMapId == 13)) {
        closeEntrance(toMapId);
    }
}

std::unique_ptr<shift::Shifter> Stage4::createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                         const shift::ScreenSize& /*screen*/, int32_t position)
{
    return shifterByRules(SHIFTS, fromMap, toMap, position);
}

void Stage4::onMapEntered(int32_t mapId)
{
    if (mapId == 17) {
        placeBossAt(550, 526);
    }
}

void Stage4::placeSpecialItems(platform::gfx::Device* /*graphics*/)
{
    queueSpecialItem(queuedItems, std::make_unique<obj::GekkaNoSho>(true), 19, 6, 6);
    queueSpecialItem(queuedItems, std::make_unique<obj::FireAmulet>(true), 10, 3, 7);
}

int32_t Stage4::convertMapID(int32_t fromMapId, int32_t toMapId)
{
    for (const RoomAlias& alias : ALIASES) {
        if (matchesRooms(alias.from, alias.to, fromMapId, toMapId)) {
            return alias.searched;
        }
    }
    // A pair without an alias searches the id of the room itself: 6 to 7 gives 7.
    return toMapId;
}

void Stage4::onEventEnd()
{
    // Goes by the room in play when the walk ends. After the walk from 16 to 17 that is 17, which
    // is no arena, so nothing is shut.
    const int32_t room = getCurrentMapId();
    if (isArena(room)) {
        closeEntrance(room);
    }
}

}  // namespace morva::action::stage
