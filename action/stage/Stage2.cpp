/*
 * Fills in the chapter's hooks from two constant tables, which the StageData helpers match against
 * the room left and the room entered. Only the change from room 12 to 13 needs more than a table:
 * it also starts a walk, and entering 13 places the boss.
 */
#include "action/stage/Stage2.h"

#include "action/obj/WaterAmulet.h"

namespace morva::action::stage {

namespace {

// The last rule is for entering room 12; the step on into boss room 13 has none of its own.
constexpr RestartRule RESTARTS[] = {
    {4, 5, 5, 32, 1038},
    {8, 9, 9, 142, 270},
    {11, 12, 12, 224, 270},
};

// A rule holds for one direction, so each sweep is listed twice, while the scroll from 12 to 13
// has no rule for the way back.
constexpr ShiftRule SHIFTS[] = {
    {4, 5, ShiftKind::BlackSweep},
    {5, 4, ShiftKind::BlackSweep},
    {6, 7, ShiftKind::BlackSweep},
    {7, 6, ShiftKind::BlackSweep},
    {12, 13, ShiftKind::LongRightScroll},
};

}  // namespace

void Stage2::setRestartPoint(int32_t fromMapId, int32_t toMapId)
{
    restartByRules(RESTARTS, fromMapId, toMapId);
}

void Stage2::onMapChanged(int32_t fromMapId, int32_t toMapId)
{
    if (fromMapId == 12 && toMapId == 13) {
        walk(50, 1);
    }
}

std::unique_ptr<shift::Shifter> Stage2::createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                         const shift::ScreenSize& /*screen*/, int32_t position)
{
    return shifterByRules(SHIFTS, fromMap, toMap, position);
}

void Stage2::onMapEntered(int32_t mapId)
{
    if (mapId == 13) {
        placeBossAt(550, 526);
    }
}

void Stage2::placeSpecialItems(platform::gfx::Device* /*graphics*/)
{
    queueSpecialItem(queuedItems, std::make_unique<obj::WaterAmulet>(true), 5, 16, 14);
}

}  // namespace morva::action::stage
