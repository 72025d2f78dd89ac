/*
 * Lays out a stage of 23 rooms and a one-room boss arena with its own list file, and appends both
 * plans, the stage first.
 */
#include "tools/datagen/stages/ChapterPlans.h"

#include "tools/datagen/StageCodes.h"
#include "tools/datagen/stages/PlanMakers.h"
#include "tools/datagen/stages/StageBuilder.h"

namespace morva::datagen {

namespace {

StagePlan stage5()
{
    StagePlan plan = stage("data/stage5.dat", "stage5", "data/stage5_board.dat", "data/stage5_talk.dat");
    plan.enemyIds = {WOLF_DARK, MAGICIAN_MUD_MAN2, KILLER_BEE_PURPLE, CENTIPEDE_BLUE, MAGICIAN_DARK};
    StageBuilder b(plan);
    b.addRange(1, 22);
    b.add(23, 30);
    b.linkDown(2, 3);
    b.linkDown(3, 4, 14);
    b.linkDown(7, 8);
    b.linkDown(1, 7, 16);
    b.link(13, 14, 6, 9);
    // Comes after the links above because pairs already joined are skipped: 2-3, 3-4, 7-8 and
    // 13-14 keep the openings given there, and the other neighbours get the default one on the
    // floor.
    b.chain(1, 23);
    b.room(7).perch(4, 4);
    b.room(22).standingPoint(288, 526);
    b.noEnemies({1, 23});
    b.flat({22, 23});
    b.board(1, 1, 5, {{u"闇の　塔。", u"塔の　いちばん上に　ベルファームが　いる。"}});
    b.talk(talkWith(2, 2, u"image\\talk\\berferm1.kte", {u"引き返すなら　今のうちだ。", u"引き返さない！"}), 6);
    b.stationary(5, 10, DUMMY_FLOWER);
    b.stationary(10, 12, TRAP_LEFT);
    b.stationary(16, 14, TRAP_RIGHT);
    b.strips(11);
    b.finish();
    return plan;
}

}  // namespace

void addChapter5Plans(std::vector<StagePlan>& plans)
{
    plans.push_back(stage5());
    plans.push_back(arena("data/stage5_boss.dat", "stage5_boss", BERFERM_ARENA_COLUMNS, 96));
}

}  // namespace morva::datagen
