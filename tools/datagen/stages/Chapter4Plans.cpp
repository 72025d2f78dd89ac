#include "tools/datagen/stages/ChapterPlans.h"

#include "tools/datagen/StageCodes.h"
#include "tools/datagen/stages/PlanMakers.h"
#include "tools/datagen/stages/StageBuilder.h"

#include <algorithm>
#include <vector>

namespace morva::datagen {

namespace {

// The fire fortress: four hubs (4, 6, 9, 12), each with a tower of three
// exits up its right edge into the arenas (5, 7, 8, 11, 13, 20). An arena's
// way in is its left edge in rows 4 to 7, which shut behind the heroine, and
// holds the id the stage converts the way in to where several hubs share it
// (80 for 5, 81 for 8, 82 for 13, 83 for 20). The way on runs 3, 4, 5, 6, 7,
// 9, 11, 12, 13, 14 to the boss in 17; arenas 8 and 20 lead back to the way
// in of room 4 (where the stage searches 3). Room 10 lies behind a door of
// hub 12; 18 and 19 are a side way down from room 15.
struct FortressArena {
    int32_t id;
    int32_t wayIn;   // the value of the way-in cells
    int32_t wayOut;  // the room the right edge leads to
};

constexpr FortressArena FORTRESS_ARENAS[] = {
    {5, 80, 6}, {7, 6, 9}, {8, 81, 4}, {11, 9, 12}, {13, 82, 14}, {20, 83, 4},
};

struct FortressHub {
    int32_t id;
    int32_t wayIn;  // the room its left edge leads back to
    std::vector<int32_t> arenas;
};

const std::vector<FortressHub>& fortressHubs()
{
    static const std::vector<FortressHub> hubs{
        {4, 3, {5, 8, 20}}, {6, 5, {7, 8, 20}}, {9, 7, {11, 13, 20}}, {12, 11, {13, 5, 8}},
    };
    return hubs;
}

StagePlan stage4()
{
    StagePlan plan = stage("data/stage4.dat", "stage4", "data/stage4_board.dat", "data/stage4_talk.dat");
    plan.enemyIds = {KILLER_BEE_RED, SNAKE_RED, WOLF, MUD_MAN_SMALL_BLUE, MAGICIAN_FIRE};
    StageBuilder b(plan);
    for (int32_t id = 1; id <= 20; ++id) {
        const bool hub = std::any_of(fortressHubs().begin(), fortressHubs().end(),
                                     [id](const FortressHub& h) { return h.id == id; });
        b.add(id, hub ? 30 : 25);
    }
    b.link(1, 2);
    b.link(2, 3);
    b.link(3, 4, 6, 9);
    for (const FortressHub& hub : fortressHubs()) {
        b.room(hub.id).exitTower(true, hub.arenas);
        for (int32_t arena : hub.arenas) {
            b.linked(hub.id, arena);
        }
    }
    for (const FortressArena& arena : FORTRESS_ARENAS) {
        RoomPlan& room = b.room(arena.id);
        room.sideExit(false, 4, 7, arena.wayIn);
        if (arena.wayOut == 4) {
            // Back to the fortress's way in: no way back from there.
            room.sideExit(true, 14, 17, arena.wayOut);
            b.linked(arena.id, arena.wayOut);
        } else {
            const int32_t first = arena.wayOut == 14 ? 6 : 14;
            b.link(arena.id, arena.wayOut, first, first + 3);
        }
    }
    b.doorLink(12, 6, 10, 12);
    b.link(14, 15);
    b.link(15, 16);
    b.link(16, 17, 6, 9);
    b.linkDown(15, 18);
    b.link(18, 19);
    b.room(16).standingPoint(416, 398);
    b.room(19).perch(6, 6);
    b.room(10).perch(3, 7);
    b.noEnemies({1, 17});
    b.flat({17});
    b.bossRooms({17});
    b.board(1, 1, 5, {{u"炎の　とりで。", u"闘技場の　扉は　入ると　閉まる。"}});
    b.board(2, 9, 5, {{u"この先は　ブラッドの　部屋。"}});
    b.talk(talkWith(1, 17, u"image\\talk\\blood1.kte",
                    {u"よく　ここまで　来たな。", u"あなたを　たおして　先へ行く！", u"燃えつきるがいい！",
                     u"負けるもんか！"}),
           12);
    b.stationary(2, 10, DUMMY_FLOWER);
    b.stationary(3, 14, TRAP_DOWN);
    // Room 15's floor is crossed by the way up from room 18 in its middle:
    // none of it lies a screen-quarter from every way in, so the turret
    // stands in the room before.
    b.stationary(14, 12, TRAP_UP_RIGHT);
    b.strips(15);
    b.finish();
    return plan;
}

}  // namespace

void addChapter4Plans(std::vector<StagePlan>& plans)
{
    plans.push_back(stage4());
}

}  // namespace morva::datagen
