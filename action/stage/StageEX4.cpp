/*
 * Drives one stage's room changes from two rule tables, with the walk and the boss tied to fixed
 * room numbers. Its special item is queued into and placed from one list of the stage's own, which
 * both item hooks must share.
 */
#include "action/stage/StageEX4.h"

#include "action/obj/AngeNoSho.h"

namespace morva::action::stage {

namespace {

constexpr RestartRule RESTARTS[] = {
    {7, 8, 8, 96, 526},
    {12, 13, 13, 416, 526},
};

// ANY_ROOM stands on the arriving side here, so 6 to 7 and 8 to 7 share one row. The first match
// wins, so a different shift from one particular room into 7 would have to stand above that row.
constexpr ShiftRule SHIFTS[] = {
    {4, 5, ShiftKind::BlackSweep},
    {5, 4, ShiftKind::BlackSweep},
    {5, 6, ShiftKind::BlackSweep},
    {6, 5, ShiftKind::BlackSweep},
    {ANY_ROOM, 7, ShiftKind::BlackSweep},
    {ANY_ROOM, 9, ShiftKind::BlackSweep},
    {ANY_ROOM, 10, ShiftKind::BlackSweep},
    {ANY_ROOM, 11, ShiftKind::BlackSweep},
    {ANY_ROOM, 12, ShiftKind::BlackSweep},
    {9, 8, ShiftKind::BlackSweep},
    {12, 13, ShiftKind::BlackSweep},
    {7, 8, ShiftKind::WhiteSweep},
    {13, 14, ShiftKind::LongRightScroll},
};

}  // namespace

void StageEX4::setRestartPoint(int32_t fromMapId, int32_t toMapId)
{
    restartByRules(RESTARTS, fromMapId, toMapId);
}

void StageEX4::onMapChanged(int32_t fromMapId, int32_t toMapId)
{
    if (fromMapId == 13 && toMapId == 14) {
        walk(50, 1);
    }
}

std::unique_ptr<shift::Shifter> StageEX4::createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                           const shift::ScreenSize& /*screen*/, int32_t position)
{
    return shifterByRules(SHIFTS, fromMap, toMap, position);
}

void StageEX4::onMapEntered(int32_t mapId)
{
    if (mapId == 14) {
        placeBossAt(672, 512);
    }
}

void StageEX4::placeSpecialItems(platform::gfx::Device* /*graphics*/)
{
    queueSpecialItem(stageItems_, std::make_unique<obj::AngeNoSho>(true), 9, 2, 18);
}

void StageEX4::placeQueuedItems()
{
    placeItemList(stageItems_);
}

}  // namespace morva::action::stage
