/*
 * Drives the chapter's changes of room from two tables and ends it with a scripted walk. Going
 * from room 22 to 23 starts the walk in onMapChanged, and when it runs out onEventEnd brings the
 * player to a halt, so both must name the same room.
 */
#include "action/stage/Stage5.h"

#include "action/obj/DangeNoSho.h"
#include "records/data/PlayerData.h"

namespace morva::action::stage {

namespace {

constexpr RestartRule RESTARTS[] = {
    {13, 14, 14, 32, 270},
    {21, 22, 22, 288, 526},
};

// The two directions need not look alike: 3 to 4 sweeps in white, 4 back to 3 in black.
constexpr ShiftRule SHIFTS[] = {
    {1, 7, ShiftKind::BlackVerticalSweep},
    {7, 1, ShiftKind::BlackVerticalSweep},
    {2, 3, ShiftKind::BlackVerticalSweep},
    {3, 2, ShiftKind::BlackVerticalSweep},
    {7, 8, ShiftKind::BlackVerticalSweep},
    {8, 7, ShiftKind::BlackVerticalSweep},
    {4, 3, ShiftKind::BlackVerticalSweep},
    {3, 4, ShiftKind::WhiteVerticalSweep},
    {22, 23, ShiftKind::LongRightScroll},
};

}  // namespace

void Stage5::setRestartPoint(int32_t fromMapId, int32_t toMapId)
{
    restartByRules(RESTARTS, fromMapId, toMapId);
}

void Stage5::onMapChanged(int32_t fromMapId, int32_t toMapId)
{
    if (fromMapId == 22 && toMapId == 23) {
        const action::data::PlayerData* record = progress();
        // A missing record counts as having no amulet: the walk gets 239, and 180 only when
        // WindAmulet is set.
        walk(record != nullptr && record->WindAmulet ? 180 : 239, 1);
    }
}

std::unique_ptr<shift::Shifter> Stage5::createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                         const shift::ScreenSize& /*screen*/, int32_t position)
{
    return shifterByRules(SHIFTS, fromMap, toMap, position);
}

void Stage5::placeSpecialItems(platform::gfx::Device* /*graphics*/)
{
    queueSpecialItem(queuedItems, std::make_unique<obj::DangeNoSho>(true), 7, 4, 4);
}

void Stage5::onEventEnd()
{
    // A walk that ends in another room leaves the player free to move on.
    if (getCurrentMapId() == 23) {
        standAndHalt();
    }
}

}  // namespace morva::action::stage
