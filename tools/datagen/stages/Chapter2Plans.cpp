#include "tools/datagen/stages/ChapterPlans.h"

#include "tools/datagen/StageCodes.h"
#include "tools/datagen/stages/PlanMakers.h"
#include "tools/datagen/stages/StageBuilder.h"

namespace morva::datagen {

namespace {

StagePlan stage2()
{
    StagePlan plan = stage("data/stage2.dat", "stage2", "data/stage2_board.dat", "data/stage2_talk.dat");
    plan.enemyIds = {KILLER_BEE_PURPLE, CENTIPEDE_BLUE, MUD_MAN_SMALL_BLUE, SLIME2, MAGICIAN_ICE};
    StageBuilder b(plan);
    b.addRange(1, 4);
    // The lake: a shaft as wide as the screen, so nothing right of the
    // head-up frame ever goes under it; the way on climbs out of the water
    // up the ramp to the right edge.
    b.add(5, 25, 35);
    b.addRange(6, 13);
    b.linkDown(4, 5);
    b.link(12, 13, 6, 9);
    b.chain(1, 13);
    RoomPlan& lake = b.room(5);
    lake.perch(16, 14);
    lake.water(3, 20, lake.floorRow() - 7, lake.floorRow() - 1);
    b.room(9).standingPoint(142, 270);
    b.room(12).standingPoint(224, 270);
    b.noEnemies({1, 13});
    b.flat({13});
    b.bossRooms({13});
    b.board(1, 1, 5, {{u"水の洞くつ。", u"水の中では　動きが　おそくなる。"}});
    b.board(2, 6, 5, {{u"この先に　ふたごの　魔法使いが　いる。"}});
    b.talk(talkWith(10, 13, u"image\\talk\\melfy1.kte",
                    {u"あら、お客さま？", u"二人とも　そこを　どいて！", u"わたしたち　二人に　勝てるかしら。",
                     u"やってみなきゃ　わからない！"}),
           12);
    b.stationary(7, 10, DUMMY_FLOWER);
    b.stationary(8, 12, TRAP_UP_LEFT);
    b.stationary(10, 14, TRAP_DOWN);
    b.strips(3);
    b.finish();
    return plan;
}

}  // namespace

void addChapter2Plans(std::vector<StagePlan>& plans)
{
    plans.push_back(stage2());
}

}  // namespace morva::datagen
