/*
 * Supplies the rules and hooks for a stage whose one scripted passage is from room 16 to 17. Its
 * tables are read by the base class's rule helpers; the boss is placed as room 17 is entered, the
 * walk is queued when the change ends, and the end of the event halts the world there.
 */
#include "action/stage/Stage7.h"

namespace morva::action::stage {

namespace {

constexpr RestartRule RESTARTS[] = {
    {8, 9, 9, 1408, 718},
    {16, 17, 17, 160, 526},
};

// Some pairs match two rules, such as 5 to 7, but both then name the same kind, so it makes no
// difference which one is found.
constexpr ShiftRule SHIFTS[] = {
    {1, 2, ShiftKind::BlackVerticalSweep},
    {2, 1, ShiftKind::WhiteVerticalSweep},
    {2, 3, ShiftKind::BlackSweep},
    {3, 2, ShiftKind::BlackSweep},
    {5, ANY_ROOM, ShiftKind::BlackSweep},
    {ANY_ROOM, 5, ShiftKind::BlackSweep},
    {7, ANY_ROOM, ShiftKind::BlackSweep},
    {ANY_ROOM, 7, ShiftKind::BlackSweep},
    {10, ANY_ROOM, ShiftKind::BlackSweep},
    {ANY_ROOM, 10, ShiftKind::BlackSweep},
    {13, ANY_ROOM, ShiftKind::BlackSweep},
    {ANY_ROOM, 13, ShiftKind::BlackSweep},
    {15, ANY_ROOM, ShiftKind::BlackSweep},
    {ANY_ROOM, 15, ShiftKind::BlackSweep},
    {11, 12, ShiftKind::BlackSweep},
    {12, 11, ShiftKind::BlackSweep},
    {16, 17, ShiftKind::LongLeftScroll},
};

}  // namespace

void Stage7::setRestartPoint(int32_t fromMapId, int32_t toMapId)
{
    restartByRules(RESTARTS, fromMapId, toMapId);
}

void Stage7::onMapChanged(int32_t fromMapId, int32_t toMapId)
{
    if (fromMapId == 16 && toMapId == 17) {
        walk(50, 17);
    }
}

std::unique_ptr<shift::Shifter> Stage7::createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                         const shift::ScreenSize& /*screen*/, int32_t position)
{
    return shifterByRules(SHIFTS, fromMap, toMap, position);
}

void Stage7::onMapEntered(int32_t mapId)
{
    if (mapId == 17) {
        placeBossAt(128, 526);
    }
}

void Stage7::onEventEnd()
{
    if (getCurrentMapId() == 17) {
        standAndHalt();
    }
}

}  // namespace morva::action::stage
