/*
 * Lays out a stage of 17 rooms whose side exits lead on through the left edge, and a one-room
 * arena for its boss, and appends both plans, the stage first.
 */
#include "tools/datagen/stages/ChapterPlans.h"

#include "tools/datagen/StageCodes.h"
#include "tools/datagen/stages/PlanMakers.h"
#include "tools/datagen/stages/StageBuilder.h"

namespace morva::datagen {

namespace {

// The last chapter runs leftwards, from the right end of room 1.
StagePlan stage7()
{
    StagePlan plan = stage("data/stage7.dat", "stage7");
    // At 32 pixels a column, room 1 is 1536 pixels wide, so this start lies in column 42 of 48.
    plan.startX = 1344;
    plan.enemyIds = {KILLER_BEE, KILLER_BEE_PURPLE, KILLER_BEE_RED, SNAKE_RED, CENTIPEDE_BLUE, WOLF_DARK, MAGICIAN_MUD_MAN2,
                     MAGICIAN_DARK, MAGICIAN_FIRE};
    StageBuilder b(plan, true);
    b.add(1, 48);
    b.addRange(2, 8);
    b.add(9, 46, 25);
    b.addRange(10, 17);
    b.linkDown(1, 2, 20);
    // Columns 11 to 13 of room 8's floor open into columns 32 to 34 of room 9's ceiling.
    b.linkDown(8, 9, 11, 32);
    b.chain(2, 17);
    b.noEnemies({1, 17});
    b.flat({1, 9, 17});
    b.bossRooms({17});
    b.stationary(3, 10, DUMMY_FLOWER);
    b.stationary(5, 12, TRAP_UP_LEFT);
    b.stationary(11, 14, TRAP_DOWN);
    b.strips(6);
    b.finish();
    return plan;
}

}  // namespace

void addChapter7Plans(std::vector<StagePlan>& plans)
{
    plans.push_back(stage7());
    plans.push_back(arena("data/stage7_boss.dat", "stage7_boss", 25, 640));
}

}  // namespace morva::datagen
