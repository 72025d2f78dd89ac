/*
 * Feeds LayoutCheck small rooms that break, or just avoid breaking, one layout rule, and compares
 * the wording of its findings. A table of cases builds each room with RoomPlan's helpers, stageOf
 * wraps it as the one room of a stage, and the first test looks for the expected text behind the
 * stage's path and room number. The other tests run the check over the generator's own stage
 * plans, and ask enemyBody and enemyMisfit directly.
 */
#include "tools/datagen/EnemyBody.h"
#include "tools/datagen/GeneratorError.h"
#include "tools/datagen/LayoutCheck.h"
#include "tools/datagen/StageLayouts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace morva::datagen;

constexpr int32_t FOOTHOLD = 1;
constexpr int32_t SOLID = 2;
constexpr int32_t SLIME = 1;
constexpr int32_t BEE = 2;
constexpr int32_t MUD_MAN = 23;
constexpr int32_t FLOWER = 9;
constexpr int32_t MAGICIAN = 16;
constexpr int32_t TURRET = 26;
constexpr int32_t HANGING_STRIP = 32;

// A stage of one room, shaped by the case; she starts on its floor clear of
// its left wall.
StagePlan stageOf(RoomPlan room, std::function<void(StagePlan&)> shape = {})
{
    StagePlan stage;
    stage.listPath = "data/test.dat";
    stage.startX = 96;
    stage.rooms.push_back(std::move(room));
    // Runs after the defaults are set, so a shape can replace them; a default-constructed function
    // tests false and is skipped.
    if (shape) {
        shape(stage);
    }
    return stage;
}

std::string joined(const std::vector<std::string>& lines)
{
    // Each finding adds at least its line break, so the result is empty exactly when there are no
    // findings.
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

struct Case {
    const char* name;
    StagePlan stage;
    // What the findings hold, or empty when there must be none.
    std::string found;
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    // Rooms made here have id 1, which the expected "room 1", the bossRooms lists and the open
    // areas rely on. The default 25 by 19 tiles make 800 by 608 pixels, and the default floor is
    // row 18: the start at 526 is 18 * 32 - 50.
    const auto room = [](int32_t columns = 25, int32_t rows = 19, int32_t floor = -1) {
        return RoomPlan(1, columns, rows, floor);
    };

    RoomPlan high = room();
    // The row comes first here, then the first and last column, while findings print column before
    // row: footholds(2, 3, 5) is reported at 3,2.
    high.footholds(2, 3, 5);
    all.push_back({"footing high in the top-left corner", stageOf(high), "footing at 3,2 under the head-up frame"});
    RoomPlan right = room();
    right.footholds(2, 12, 14);
    all.push_back({"footing high right of the frame", stageOf(right), ""});
    RoomPlan wide = room(40);
    wide.footholds(2, 20, 22);
    all.push_back({"footing that a wide room's view brings under the frame", stageOf(wide),
                   "footing at 20,2 under the head-up frame"});
    RoomPlan door = room();
    door.sideExit(false, 1, 4, 2);
    all.push_back({"a way out high on the left edge", stageOf(door), "the exit to room 2 at 0,1 under the head-up frame"});

    RoomPlan scroll = room();
    scroll.perch(9, 3);
    all.push_back({"an item in the top-left corner", stageOf(scroll), "the item at 9,3 under the head-up frame"});
    // Ground at row 10 has its top at pixel 320, so she starts at 270, the same 50 pixels above it
    // as 526 is above row 18.
    RoomPlan terrace = room(25, 19, 10);
    terrace.perch(9, 3);
    all.push_back({"the same item over high ground, where the view stays at the top, and she on its foothold",
                   stageOf(terrace, [](StagePlan& s) { s.startY = 270; }),
                   "her body on the footing at 7,4 under the head-up frame"});
    RoomPlan terraceLow = room(25, 19, 10);
    terraceLow.perch(9, 3, 2);
    all.push_back({"the item over a foothold two rows down, where her middle is below the frame",
                   stageOf(terraceLow, [](StagePlan& s) { s.startY = 270; }), ""});

    RoomPlan strip = room();
    strip.setEnemy(8, 1, HANGING_STRIP);
    all.push_back({"a strip under the frame", stageOf(strip), "enemy 32 from 8,1 under the head-up frame"});
    // With the case before it, this brackets the frame's right edge in row 1: a strip at column 8
    // is under it, one at column 11 is not.
    RoomPlan strip2 = room();
    strip2.setEnemy(11, 1, HANGING_STRIP);
    all.push_back({"a strip right of it", stageOf(strip2), ""});

    RoomPlan gauge = room();
    gauge.footholds(2, 18, 20);
    all.push_back({"footing under the boss gauge in a boss room",
                   stageOf(gauge, [](StagePlan& s) { s.bossRooms = {1}; }), "footing at 18,2 under the boss gauge"});
    all.push_back({"the same footing elsewhere", stageOf(gauge), ""});

    // Column 34 begins at pixel 1088, past the 800 pixels in view from a start at 96.
    RoomPlan lake = room(40);
    lake.water(34, 36, 16, 17);
    all.push_back({"water beyond the first screen of a stage that teaches",
                   stageOf(lake, [](StagePlan& s) { s.teaches = true; }), "water at 34,16 is out of sight from 96,526"});
    all.push_back({"the same water in a stage that does not", stageOf(lake), ""});
    RoomPlan pool = room();
    pool.water(18, 20, 16, 17);
    all.push_back({"water on the screen from the start", stageOf(pool, [](StagePlan& s) { s.teaches = true; }), ""});
    RoomPlan pit = room(40);
    pit.setAsiba(30, 18, 0);
    all.push_back({"a hole through the floor out of sight", stageOf(pit, [](StagePlan& s) { s.teaches = true; }),
                   "a hole at 30,18 is out of sight from 96,526"});

    RoomPlan boxed = room();
    // Column 5, rows 10 to 17, standing on the floor. The mud man's own cell, 6,16, is free; his
    // body is what reaches into the wall. The expected text stops after the column, leaving the
    // row open.
    boxed.wall(5, 10, 17);
    boxed.setEnemy(6, 16, MUD_MAN);
    all.push_back({"a mud man beside a wall narrower than his body", stageOf(boxed),
                   "enemy 23 at 6,16 stands inside the wall at 5,"});
    RoomPlan clear = room();
    clear.wall(5, 10, 17);
    clear.setEnemy(9, 16, MUD_MAN);
    all.push_back({"a mud man with room for his body", stageOf(clear), ""});
    RoomPlan hole = room();
    hole.setAsiba(6, 18, 0);
    hole.setEnemy(6, 16, SLIME);
    all.push_back({"a slime over a hole through the floor", stageOf(hole), "enemy 1 at 6,16 has no ground under it"});
    RoomPlan onFoothold = room();
    onFoothold.setAsiba(6, 18, 0);
    onFoothold.footholds(12, 5, 7);
    onFoothold.setEnemy(6, 10, SLIME);
    all.push_back({"a slime falling onto a foothold", stageOf(onFoothold), ""});
    RoomPlan sunk = room();
    sunk.wall(6, 14, 17);
    sunk.setEnemy(6, 16, SLIME);
    all.push_back({"a slime inside the ground", stageOf(sunk), "enemy 1 at 6,16 stands inside the wall at 6,"});
    RoomPlan flying = room();
    flying.setAsiba(6, 18, 0);
    flying.setEnemy(6, 8, BEE);
    all.push_back({"a bee in the air, which stays there", stageOf(flying), ""});

    RoomPlan arena = room();
    arena.wall(12, 12, 17);
    arena.footholds(10, 4, 8);
    // The area is room, left, top, right and bottom in pixels. Its bottom, 576, is the floor's top
    // edge (18 * 32), which keeps the floor itself out of it, while the wall's cell 12,12 starts
    // at 384,384, inside.
    all.push_back({"a wall in an area the stage keeps open",
                   stageOf(arena, [](StagePlan& s) { s.openAreas.push_back({1, 100, 300, 600, 576, "the leap"}); }),
                   "ground at 12,12 in the way of the leap"});
    RoomPlan footholds = room();
    footholds.footholds(12, 4, 8);
    all.push_back({"footholds there, which bodies rise through",
                   stageOf(footholds, [](StagePlan& s) { s.openAreas.push_back({1, 100, 300, 600, 576, "the leap"}); }),
                   ""});

    // Captures x by value, since the returned function runs in stageOf after this call is over.
    const auto startAt = [](int32_t x) { return [x](StagePlan& s) { s.startX = x; }; };
    all.push_back({"a start whose body reaches into the left wall", stageOf(room(), startAt(32)),
                   "the start at 32,526 has the wall at 0,"});
    RoomPlan open = room();
    for (int32_t r = 0; r < open.floorRow(); ++r) {
        open.setAsiba(0, r, 0);
    }
    all.push_back({"the same start with the wall open above the floor", stageOf(open, startAt(32)), ""});
    RoomPlan stub = room();
    stub.wall(0, 0, 13);
    // Rows 14 to 17 are pixels 448 to 575, enough for her standing body. The block reported is in
    // row 11, so the start has to be measured over her jump and not only where she stands.
    stub.setAsiba(0, 14, 0);
    stub.setAsiba(0, 15, 0);
    stub.setAsiba(0, 16, 0);
    stub.setAsiba(0, 17, 0);
    all.push_back({"the wall open only beside her body, so her head meets it in a jump", stageOf(stub, startAt(32)),
                   "the start at 32,526 has the wall at 0,11"});
    RoomPlan low = room();
    low.wall(3, 12, 13);
    all.push_back({"a start under a block her jump meets", stageOf(low), "the start at 96,526 has the wall at 3,12"});
    // A room with its ground high and a way up through its ceiling, over a
    // ladder of footholds whose top lies `top` rows down.
    const auto wayUp = [&](int32_t top) {
        // Ground in row 10, footholds in rows top and top + 3. With top 4 she climbs 10, 7, 4 and
        // the last jump falls short; with top 3 the rows are 10, 6, 3 and it carries her out. One
        // row decides the case.
        RoomPlan r = room(25, 19, 10);
        for (int32_t c = 11; c <= 13; ++c) {
            r.setEvent(c, 0, 2);
            r.setAsiba(c, 0, 0);
        }
        r.footholds(top, 10, 12);
        r.footholds(top + 3, 12, 14);
        return stageOf(r, [](StagePlan& stage) { stage.startY = 10 * 32 - 50; });
    };
    all.push_back({"a way up whose highest footing, four rows down, leaves her in the opening above", wayUp(4),
                   "the way up at 11,0 has no footing a jump from carries her out"});
    all.push_back({"the same way up with its ladder a row higher", wayUp(3), ""});

    const auto boss = [](StagePlan& s) { s.bossRooms = {1}; };
    RoomPlan through = room();
    through.sideExit(false, 14, 17, 2);
    through.sideExit(true, 14, 17, 3);
    all.push_back({"a boss room with a way on beyond its way in", stageOf(through, boss),
                   "the boss room has a second exit, to room 3 at 24,14"});
    RoomPlan behindADoor = room();
    behindADoor.sideExit(false, 14, 17, 2);
    behindADoor.door(12, 4);
    all.push_back({"a boss room with a door out", stageOf(behindADoor, boss),
                   "the boss room has a second exit, to room 4 at 12,15"});
    RoomPlan twoWaysBack = room();
    twoWaysBack.sideExit(false, 14, 17, 2);
    // Both exits lead to room 2, and the hole in the floor is still reported: exits are told apart
    // by place, not by the room they lead to.
    twoWaysBack.verticalExit(true, 12, 14, 2);
    all.push_back({"a boss room with a second way back to the room before", stageOf(twoWaysBack, boss),
                   "the boss room has a second exit, to room 2 at 12,18"});
    RoomPlan onlyWayIn = room();
    onlyWayIn.sideExit(false, 14, 17, 2);
    all.push_back({"a boss room whose only exit is its way in", stageOf(onlyWayIn, boss), ""});
    all.push_back({"the room with a way on beyond its way in, not a boss's", stageOf(through), ""});

    const auto foeAt = [&](int32_t column, int32_t id) {
        RoomPlan r = room();
        // Makes the right edge a way in as well. Column 21 spans pixels 672 to 703, at most 127
        // from 799; column 5 spans 160 to 191, at most 95 from the start at 96. Column 12, from
        // 384 to 415, is more than 200 from both.
        r.sideExit(true, 14, 17, 2);
        r.setEnemy(column, 16, id);
        return stageOf(r);
    };
    all.push_back({"a mud man beside where she starts", foeAt(5, MUD_MAN),
                   "enemy 23 at 5,16 ambushes her within 200 pixels of the way in at 96,526"});
    all.push_back({"a flower beside a way in on the right", foeAt(21, FLOWER),
                   "enemy 9 at 21,16 ambushes her within 200 pixels of the way in at 799,464"});
    all.push_back({"a magician there", foeAt(21, MAGICIAN), "enemy 16 at 21,16 ambushes her"});
    all.push_back({"a turret there", foeAt(21, TURRET), "enemy 26 at 21,16 ambushes her"});
    all.push_back({"a slime beside where she starts, which walks to her in sight", foeAt(5, SLIME), ""});
    all.push_back({"a mud man a screen-quarter from every way in", foeAt(12, MUD_MAN), ""});
    return all;
}

// Each case holds one thing a player would be misled by, or its mend.
TEST(LayoutCheck, FindsWhatAPlayerWouldBeMisledBy)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::string found = joined(LayoutCheck(c.stage).findings());
        // An empty text is found in any string, so a case expecting silence has to compare for
        // equality.
        if (c.found.empty()) {
            EXPECT_EQ(found, "");
        } else {
            EXPECT_NE(found.find("data/test.dat room 1: " + c.found), std::string::npos) << found;
        }
    }
}

// The generator's own stages mislead no one, so it writes them.
TEST(LayoutCheck, EveryStagePlanPasses)
{
    for (const StagePlan& stage : stagePlans()) {
        EXPECT_EQ(joined(LayoutCheck(stage).findings()), "") << stage.listPath;
    }
    EXPECT_NO_THROW(checkStageLayouts());
}

// Every enemy a room can hold has the body the check measures it by.
TEST(LayoutCheck, KnowsTheBodyOfEveryEnemyARoomHolds)
{
    for (const int32_t id : placeableEnemyIds()) {
        EXPECT_NE(enemyBody(id), nullptr) << id;
    }
    EXPECT_EQ(enemyBody(15), nullptr);
}

// An enemy placed where its body would not fit is not placed there: the
// builder's rooms pass the check as they are made.
TEST(LayoutCheck, NamesWhyAnEnemyWouldNotFit)
{
    RoomPlan room(1, 25, 19);
    room.wall(5, 10, 17);
    // rfind from position 0 can match only at the start, which makes this a prefix test. The text
    // is the reason alone, without the "enemy 23 at 6,16" that findings put before it.
    EXPECT_EQ(enemyMisfit(room, 6, 16, MUD_MAN).rfind("stands inside the wall at 5,", 0), 0u);
    EXPECT_EQ(enemyMisfit(room, 9, 16, MUD_MAN), "");
    // The slime fits where the mud man does not, so the answer depends on the body and not just on
    // the cell.
    EXPECT_EQ(enemyMisfit(room, 6, 16, SLIME), "");
}

}  // namespace
