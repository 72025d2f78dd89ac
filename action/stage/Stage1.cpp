/*
 * Answers the hooks of StageData for this chapter, mostly by handing two constant tables of room
 * pairs to the base class's rule helpers. The change from room 12 to 13 is spread over a restart
 * rule, a shift rule, a walk and the boss's placement, so renumbering either room means changing
 * all of them. Reading a board can also set a flag in the player's record.
 */
#include "action/stage/Stage1.h"

#include "action/obj/SougeNoSho.h"
#include "action/obj/WindAmulet.h"
#include "records/data/PlayerData.h"

namespace morva::action::stage {

namespace {

// The third value need not be the room entered: going from 12 to 13 gives 12, the room being left.
constexpr RestartRule RESTARTS[] = {
    {7, 8, 8, 32, 526},
    {12, 13, 12, 416, 526},
};

constexpr ShiftRule SHIFTS[] = {
    {3, 4, ShiftKind::BlackSweep},
    {4, 3, ShiftKind::BlackSweep},
    {4, 7, ShiftKind::BlackSweep},
    {7, 4, ShiftKind::BlackSweep},
    {7, 8, ShiftKind::BlackSweep},
    {8, 7, ShiftKind::BlackSweep},
    {12, 13, ShiftKind::LongRightScroll},
};

}  // namespace

void Stage1::setRestartPoint(int32_t fromMapId, int32_t toMapId)
{
    restartByRules(RESTARTS, fromMapId, toMapId);
}

void Stage1::onMapChanged(int32_t fromMapId, int32_t toMapId)
{
    if (fromMapId == 12 && toMapId == 13) {
        walk(50, 1);
    }
}

std::unique_ptr<shift::Shifter> Stage1::createMapShifter(StageMap* fromMap, StageMap* toMap,
                                                         const shift::ScreenSize& /*screen*/, int32_t position)
{
    return shifterByRules(SHIFTS, fromMap, toMap, position);
}

void Stage1::onMapEntered(int32_t mapId)
{
    // Depends on the room entered alone, while the walk above also needs the player to come from
    // 12.
    if (mapId == 13) {
        placeBossAt(550, 526);
    }
}

void Stage1::placeSpecialItems(platform::gfx::Device* /*graphics*/)
{
    queueSpecialItem(queuedItems, std::make_unique<obj::SougeNoSho>(true), 14, 43, 6);
    queueSpecialItem(queuedItems, std::make_unique<obj::WindAmulet>(true), 11, 6, 4);
}

void Stage1::onBoardRead(int32_t boardId)
{
    action::data::PlayerData* record = progress();
    // Without a record there is nowhere to keep the flag, so no sound is played either.
    if (record == nullptr) {
        return;
    }
    // Testing the flag first keeps a second reading of the board from repeating the sound.
    if (boardId == 9 && !record->StageEx2) {
        record->StageEx2 = true;
        playDiscoverySound();
    } else if (boardId == 13 && !record->StageEx4 && record->Kakera1 && record->Kakera2) {
        // Reached only with both Kakera flags set; with one of them the board changes nothing and
        // can be read again later.
        record->StageEx4 = true;
        playDiscoverySound();
    }
}

}  // namespace morva::action::stage
