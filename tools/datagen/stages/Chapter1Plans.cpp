#include "tools/datagen/stages/ChapterPlans.h"

#include "tools/datagen/StageCodes.h"
#include "tools/datagen/stages/PlanMakers.h"
#include "tools/datagen/stages/StageBuilder.h"

namespace morva::datagen {

namespace {

StagePlan stage1()
{
    StagePlan plan = stage("data/stage1.dat", "stage1", "data/stage1_board.dat", "data/stage1_talk.dat");
    // Rooms take their foes from the list in turn, from its third on: the
    // first rooms hold the gentler ones, and the first mud man waits in room
    // 5, where Karen's talk warns of what comes.
    plan.enemyIds = {MUD_MAN_SMALL, SLIME1, KILLER_BEE, SNAKE, SLIME_YELLOW, MAGICIAN_WIND};
    StageBuilder b(plan);
    b.addRange(1, 13);
    b.add(14, 46);
    b.linkDown(4, 7, 16);
    b.link(12, 13, 6, 9);
    b.chain(1, 13);
    // The scroll's room lies beyond the boss's, and only a door from the
    // room before the boss's leads there: the boss's room has no way out but
    // its way in, so she is beaten where she stands and no one comes in
    // from behind, with the boss between her and its talk.
    b.doorLink(12, 6, 14, 8);
    b.room(14).perch(43, 6);
    b.room(11).perch(6, 4);
    b.noEnemies({1, 13});
    b.flat({13});
    b.bossRooms({13});
    b.board(1, 1, 5, {{u"風の森。", u"森の奥に　レニスが　いるらしい。"}});
    b.board(9, 3, 5, {{u"古い石碑だ。", u"「白き影　庭の外れに　眠る」"}, {u"どこかで　道が　ひらけた　気がする。"}});
    b.board(13, 10, 5, {{u"二つの　かけらが　そろうとき", u"まだ見ぬ　道が　ひらく。"}});
    b.talk(talkWith(10, 13, u"image\\talk\\renis1.kte",
                    {u"ここから先へは　通さない。", u"どいて！　急いでいるの。", u"ならば　力ずくで　来なさい。",
                     u"……いくよ！"}),
           12);
    b.talk(talkWith(2, 5, u"image\\talk\\karen1.kte", {u"気をつけてね、ルジ。", u"うん、ありがとう。"}, false), 5);
    b.stationary(3, 8, DUMMY_FLOWER);
    b.stationary(6, 14, TRAP_UP);
    b.stationary(9, 12, TRAP_RIGHT);
    b.strips(2);
    b.finish();
    return plan;
}

}  // namespace

void addChapter1Plans(std::vector<StagePlan>& plans)
{
    plans.push_back(stage1());
}

}  // namespace morva::datagen
