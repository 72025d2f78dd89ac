/*
 * Gives the chapter its restart points, its transitions between rooms, its boss and two items by
 * overriding the hooks of StageData. Restart points and transitions are plain data in two tables
 * keyed by the room left and the room entered; the walk, the boss and the board are decided by
 * comparing ids in the hooks themselves.
 */
#include "action/stage/Stage3.h"

#include "action/obj/EarthAmulet.h"
#include "action/obj/HuugeNoSho.h"
#include "records/data/PlayerData.h"

namespace morva::action::stage {

namespace {

// Each rule here names the room entered as its third value, and no rule covers the step from 12 to
// 13.
constexpr RestartRule RESTARTS[] = {
    {4, 5, 5, 32, 462},
    {9, 10, 10, 160, 526},
    {11, 12, 12, 96, 526},
};

// Sweeps come in pairs, one rule for each direction, so a new one needs both. The change from 9 to
// 10 has a restart rule above but no rule here.
constexpr ShiftRule SHIFTS[] = {
    {4, 5, ShiftKind::BlackSweep},
    {5, 4, ShiftKind::BlackSweep},
    {5, 6, ShiftKind::BlackSweep},
    {6, 5, ShiftKind::BlackSweep},
    {6, 7, ShiftKind::BlackSweep},
    {7, 6, ShiftKind::BlackSweep},
    {7, 9, ShiftKind::BlackSweep},
    {9, 7, ShiftKind::BlackSweep},
    {10, 11, ShiftKind::BlackSweep},
    {11, 10, ShiftKind::BlackSweep},
    {11, 12, ShiftKind::BlackSweep},
    {12, 11, ShiftKind::BlackSweep},
    {12, 13, ShiftKind::LongRightScroll},
};

}  // namespace

void Stage3::setRestartPoint(int32_t fromMapId, int32_t toMapId)
{
    restartByRules(RESTARTS, fromMapId, toMapId);
}

void Stage3::onMapChanged(int32_t fromMapId, int32_t toMapId)
{
    if (fromMapId == 12 && toMapId == 13) {
        walk(50, 1);
    }
}

std::unique_ptr<shift::Shifter> Stage3::createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                         const shift::ScreenSize& /*screen*/, int32_t position)
{
    return shifterByRules(SHIFTS, fromMap, toMap, position);
}

void Stage3::onMapEntered(int32_t mapId)
{
    if (mapId == 13) {
        placeBossAt(550, 526);
    }
}

void Stage3::placeSpecialItems(platform::gfx::Device* /*graphics*/)
{
    queueSpecialItem(queuedItems, std::make_unique<obj::HuugeNoSho>(true), 9, 23, 4);
    queueSpecialItem(queuedItems, std::make_unique<obj::EarthAmulet>(true), 8, 4, 6);
}

void Stage3::onBoardRead(int32_t boardId)
{
    action::data::PlayerData* record = progress();
    // The null test has to stand before the flag is read. Once StageEx3 is set, reading board 1
    // again does nothing.
    if (boardId == 1 && record != nullptr && !record->StageEx3) {
        record->StageEx3 = true;
        playDiscoverySound();
    }
}

}  // namespace morva::action::stage
