#include "tools/datagen/stages/ChapterPlans.h"

#include "tools/datagen/StageCodes.h"
#include "tools/datagen/stages/PlanMakers.h"
#include "tools/datagen/stages/StageBuilder.h"

#include <map>

namespace morva::datagen {

namespace {

// The rush: rooms 3, 5, 7, 9 and 11 hold a shadow each behind a door in
// column 12 (13 in room 11) that opens once the shadow is beaten; the way on
// is a walk above the floor through that door, out by the right edge in rows
// 6 to 8, below what the head-up frame covers of the next room's left edge.
constexpr int32_t RUSH_EXIT_TOP = 6;
constexpr int32_t TWINS_ROOM = 5;
constexpr int32_t TWINS_WALK_GAP = 4;
// Where the twins walk left (to x 150) and leap right (from x 410 or less
// to x 680) about their bodies' 17 pixels either side, under the walk. The
// round is walled at its left end: a twin knocked back against that wall
// leaps from x 145, as high as from 150 and under the door's wall; from the
// foot of the way in's ledge, further left, her leap would be higher and
// pass through the foot of that wall.
constexpr int32_t TWINS_LEFT = 128;
constexpr int32_t TWINS_RIGHT = 712;

StagePlan stage6()
{
    StagePlan plan = stage("data/stage6.dat", "stage6", "data/stage6_board.dat", "data/stage6_talk.dat");
    plan.enemyIds = {WOLF_DARK, KILLER_BEE_RED, MAGICIAN_MUD_MAN2, SNAKE_RED, MAGICIAN_LIGHT, MAGICIAN_ICE};
    StageBuilder b(plan);
    b.addRange(1, 10);
    b.add(11, BERFERM_ARENA_COLUMNS);
    b.addRange(12, 15);
    const std::map<int32_t, int32_t> doorTop{{3, 6}, {5, 5}, {7, 4}, {9, 3}, {11, 2}};
    for (const auto& [rush, top] : doorTop) {
        // The shadow twins of room 5 walk left as far as x 150 and leap
        // right from there: a ramp down from the way in would carry them up
        // to leap into the door's wall, so the heroine drops from its ledge.
        b.link(rush - 1, rush, 6, 9, 0, rush != TWINS_ROOM);
        RoomPlan& room = b.room(rush);
        const int32_t door = rush == 11 ? 13 : 12;
        const int32_t last = room.columns() - 1;
        for (int32_t r = RUSH_EXIT_TOP; r <= 8; ++r) {
            room.setEvent(last, r, rush + 1);
            room.setAsiba(last, r, EMPTY);
        }
        room.wall(door, 0, 8);
        // Footholds up to the door; beyond it a solid walk too high to reach
        // from the floor, so the way out is through the door only. The twins
        // leap up under the door: the walk begins with footholds they rise
        // through until it is high enough above their heads.
        room.footholds(9, door - 3, door);
        for (int32_t c = door + 1; c < last; ++c) {
            const bool underLeap = rush == TWINS_ROOM && c < door + TWINS_WALK_GAP;
            room.setAsiba(c, 9, underLeap ? FOOTHOLD : SOLID);
        }
        room.footholds(12, door - 5, door - 2);
        room.footholds(15, door - 8, door - 5);
        // The way back is closed after a restart (in room 8 only rows 1 to 6,
        // so its way in lies two rows higher, and she comes in two rows
        // higher onto its ledge); the heroine drops from the ledge to where
        // she restarts.
        const int32_t wayInTop = rush == 7 ? RUSH_EXIT_TOP - 2 : RUSH_EXIT_TOP;
        b.room(rush + 1).sideExit(false, wayInTop, wayInTop + 8 - RUSH_EXIT_TOP, rush, false);
        b.linked(rush, rush + 1);
    }
    b.chain(1, 15);
    {
        // Under the walk, the round's height; the way in's ledge widened to
        // wall its left end.
        constexpr int32_t top = 10;
        RoomPlan& twins = b.room(TWINS_ROOM);
        for (int32_t r = top; r < twins.floorRow(); ++r) {
            twins.setAsiba(TWINS_LEFT / TILE - 1, r, SOLID);
        }
        plan.openAreas.push_back({TWINS_ROOM, TWINS_LEFT, top * TILE, TWINS_RIGHT, twins.floorRow() * TILE,
                                  "the shadow twins' round"});
    }
    b.room(8).standingPoint(160, 334);
    b.noEnemies({1, 3, 5, 7, 9, 11, 15});
    b.flat({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15});
    b.bossRooms({15});
    b.board(1, 1, 5, {{u"はじまりの　城。", u"五つの　影が　待っている。"}});
    b.talk(talkWith(2, 2, u"image\\talk\\arfild1.kte", {u"影を　すべて　越えて　来い。", u"待ってて！"}), 6);
    b.stationary(2, 16, DUMMY_FLOWER);
    b.stationary(13, 12, TRAP_UP);
    b.strips(13);
    b.finish();
    return plan;
}

}  // namespace

void addChapter6Plans(std::vector<StagePlan>& plans)
{
    plans.push_back(stage6());
    plans.push_back(arena("data/stage6_boss.dat", "stage6_boss", 25, 96));
    plans.push_back(arena("data/stage6_last.dat", "stage6_last", 30, 480));
}

}  // namespace morva::datagen
