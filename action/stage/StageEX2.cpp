/*
 * Supplies the hooks of one stage, mostly by handing its two rule tables to the base class's
 * helpers. The special item goes through the stage's own list: placeSpecialItems queues it there,
 * and placeQueuedItems must read that same list for it to appear.
 */
#include "action/stage/StageEX2.h"

#include "action/obj/KyokugeNoSho.h"

namespace morva::action::stage {

namespace {

constexpr RestartRule RESTARTS[] = {
    {3, 4, 4, 32, 526},
    {9, 10, 10, 160, 270},
    {11, 13, 13, 160, 142},
};

// Each row holds for one direction: 3 to 4 and 4 to 3 need a row apiece, and 14 back to 13, with
// none, gets the default.
constexpr ShiftRule SHIFTS[] = {
    {2, 3, ShiftKind::BlackSweep},
    {3, 2, ShiftKind::BlackSweep},
    {3, 4, ShiftKind::BlackSweep},
    {4, 3, ShiftKind::BlackSweep},
    {11, 13, ShiftKind::BlackSweep},
    {13, 11, ShiftKind::BlackSweep},
    {13, 14, ShiftKind::LongRightScroll},
};

}  // namespace

void StageEX2::setRestartPoint(int32_t fromMapId, int32_t toMapId)
{
    restartByRules(RESTARTS, fromMapId, toMapId);
}

void StageEX2::onMapChanged(int32_t fromMapId, int32_t toMapId)
{
    if (fromMapId == 13 && toMapId == 14) {
        walk(50, 1);
    }
}

std::unique_ptr<shift::Shifter> StageEX2::createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                           const shift::ScreenSize& /*screen*/, int32_t position)
{
    return shifterByRules(SHIFTS, fromMap, toMap, position);
}

void StageEX2::onMapEntered(int32_t mapId)
{
    if (mapId == 14) {
        placeBossAt(672, 512);
    }
}

void StageEX2::placeSpecialItems(platform::gfx::Device* /*graphics*/)
{
    queueSpecialItem(stageItems_, std::make_unique<obj::KyokugeNoSho>(true), 12, 1, 3);
}

void StageEX2::placeQueuedItems()
{
    placeItemList(stageItems_);
}

}  // namespace morva::action::stage
