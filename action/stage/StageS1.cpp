/*
 * Keeps one stage's restart points and room-change effects as tables and passes them, with the two
 * room ids or maps, to the inherited rule lookups.
 */
#include "action/stage/StageS1.h"

namespace morva::action::stage {

namespace {

// Going from room 7 to 8 restarts in room 8 at x 32, y 142.
constexpr RestartRule RESTARTS[] = {
    {7, 8, 8, 32, 142},
    {12, 13, 12, 32, 526},
};

constexpr ShiftRule SHIFTS[] = {
    {3, 4, ShiftKind::BlackVerticalSweep},
    {4, 3, ShiftKind::BlackVerticalSweep},
    {12, 13, ShiftKind::LongRightScroll},
};

}  // namespace

void StageS1::setRestartPoint(int32_t fromMapId, int32_t toMapId)
{
    restartByRules(RESTARTS, fromMapId, toMapId);
}

std::unique_ptr<shift::Shifter> StageS1::createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                          const shift::ScreenSize& /*screen*/, int32_t position)
{
    return shifterByRules(SHIFTS, fromMap, toMap, position);
}

}  // namespace morva::action::stage
