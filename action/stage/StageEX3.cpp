/*
 * Answers the base class's hooks for one stage from two rule tables and a few comparisons of room
 * numbers. The special item is queued into the stage's own list and placed from it, so both item
 * hooks must use the same list.
 */
#include "action/stage/StageEX3.h"

#include "action/obj/AngelAmulet.h"

namespace morva::action::stage {

namespace {

constexpr RestartRule RESTARTS[] = {
    {4, 5, 5, 32, 526},
    {8, 9, 9, 160, 782},
    {14, 15, 15, 96, 526},
};

// ANY_ROOM covers each way out of rooms 1 to 3, so 3 to 4 needs no row of its own, while the way
// back, 4 to 3, has one. From 5 to 6 nothing matches and the default is used.
constexpr ShiftRule SHIFTS[] = {
    {1, ANY_ROOM, ShiftKind::BlackSweep},
    {2, ANY_ROOM, ShiftKind::BlackSweep},
    {3, ANY_ROOM, ShiftKind::BlackSweep},
    {4, 3, ShiftKind::BlackSweep},
    {4, 5, ShiftKind::BlackSweep},
    {5, 4, ShiftKind::BlackSweep},
    {6, 7, ShiftKind::BlackSweep},
    {7, 6, ShiftKind::BlackSweep},
    {10, 11, ShiftKind::BlackSweep},
    {11, 10, ShiftKind::BlackSweep},
    {14, 15, ShiftKind::BlackSweep},
    {15, 14, ShiftKind::BlackSweep},
    {15, 16, ShiftKind::LongRightScroll},
};

}  // namespace

void StageEX3::setRestartPoint(int32_t fromMapId, int32_t toMapId)
{
    restartByRules(RESTARTS, fromMapId, toMapId);
}

void StageEX3::onMapChanged(int32_t fromMapId, int32_t toMapId)
{
    if (fromMapId == 15 && toMapId == 16) {
        walk(50, 1);
    }
}

std::unique_ptr<shift::Shifter> StageEX3::createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                           const shift::ScreenSize& /*screen*/, int32_t position)
{
    return shifterByRules(SHIFTS, fromMap, toMap, position);
}

void StageEX3::onMapEntered(int32_t mapId)
{
    if (mapId == 16) {
        placeBossAt(672, 512);
    }
}

void StageEX3::placeSpecialItems(platform::gfx::Device* /*graphics*/)
{
    queueSpecialItem(stageItems_, std::make_unique<obj::AngelAmulet>(true), 17, 14, 1);
}

void StageEX3::placeQueuedItems()
{
    placeItemList(stageItems_);
}

}  // namespace morva::action::stage
