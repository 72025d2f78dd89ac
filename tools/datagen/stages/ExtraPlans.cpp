#include "tools/datagen/stages/ChapterPlans.h"

#include "tools/datagen/StageCodes.h"
#include "tools/datagen/stages/PlanMakers.h"
#include "tools/datagen/stages/StageBuilder.h"

namespace morva::datagen {

namespace {

// The herb garden: a drop from 3 into 4, the clear in room 13. Its rooms are
// text files.
StagePlan stageS1()
{
    StagePlan plan = stage("data/stageS1.dat", "stageS1", "data/stageS1_board.dat");
    plan.roomExtension = ".txt";
    plan.enemyIds = {SLIME1, SLIME2, SLIME_YELLOW, SLIME_RED};
    StageBuilder b(plan);
    b.addRange(1, 13);
    b.linkDown(3, 4);
    b.chain(1, 13);
    plan.startY = 334;
    b.room(1).standingPoint(plan.startX, plan.startY);
    // Where the stage restarts her past room 7: high on the left, above the
    // way in on the floor (a way in up there would lie under the head-up
    // frame).
    b.room(8).standingPoint(32, 142);
    b.noEnemies({1});
    // The garden's keeper holds the scroll the clear asks for.
    b.keeper(13, MAGICIAN_MUD_MAN);
    b.board(1, 1, 5, {{u"薬草の庭。", u"奥の部屋まで　すすもう。"}});
    b.board(2, 13, 8, {{u"敵を　すべて　たおすと", u"庭の奥へ　行ける。"}});
    // A flower to wake and a turret to pass on the way to the garden.
    b.stationary(2, 12, DUMMY_FLOWER);
    b.stationary(5, 14, TRAP_UP);
    b.finish();
    return plan;
}

StagePlan stageEX2()
{
    StagePlan plan = stage("data/stageEX1.dat", "stageEX1");
    plan.startX = 96;
    plan.enemyIds = {KILLER_BEE, SNAKE, CENTIPEDE, MUD_MAN_SMALL, WOLF};
    StageBuilder b(plan);
    b.addRange(1, 11);
    // The scroll's room: its ground high, so the view stays at its top and
    // the scroll in the top-left corner shows beside the head-up frame, over
    // a foothold two rows down where she stands in sight.
    b.add(12, 25, 19, 10);
    b.add(13);
    b.add(14, 30);
    b.link(11, 13);
    b.linkDown(11, 12);
    b.dropInto(13, 14, 6, 9);
    b.chain(1, 11);
    b.room(10).standingPoint(160, 270);
    b.room(13).standingPoint(160, 142);
    b.room(12).perch(1, 3, 2);
    // The way up to room 11 climbs from the foothold on row 7 to the one on
    // row 3, which a jump straight up from where she lands on row 7 passes
    // beside: a step between, over where she stands.
    b.room(12).footholds(5, 11, 13);
    b.noEnemies({1, 14});
    b.flat({14});
    b.bossRooms({14});
    b.finish();
    return plan;
}

StagePlan stageEX3()
{
    StagePlan plan = stage("data/stageEX3.dat", "stageEX3");
    plan.startX = 96;
    plan.enemyIds = {KILLER_BEE_PURPLE, SNAKE_RED, CENTIPEDE_BLUE, MUD_MAN_SMALL_BLUE, WOLF_DARK};
    StageBuilder b(plan);
    b.addRange(1, 8);
    b.add(9, 25, 27);
    b.addRange(10, 15);
    b.add(16, 30);
    b.add(17);
    b.linkDown(8, 9);
    b.dropInto(15, 16, 6, 9);
    b.chain(1, 16);
    // The amulet's room lies beyond the ghost's, and only a door from the
    // room before the ghost's leads there: the ghost's room has no way out
    // but its way in, and no one comes into it from behind.
    b.doorLink(15, 6, 17, 8);
    b.room(17).perch(14, 1);
    b.noEnemies({1, 16});
    b.flat({16});
    b.bossRooms({16});
    b.finish();
    return plan;
}

StagePlan stageEX4()
{
    StagePlan plan = stage("data/stageEX4.dat", "stageEX4", {}, "data/stageEX4_talk.dat");
    plan.startX = 96;
    plan.enemyIds = {KILLER_BEE_RED, SNAKE_RED, WOLF_DARK, MAGICIAN_MUD_MAN2, CENTIPEDE_BLUE};
    StageBuilder b(plan);
    b.addRange(1, 8);
    b.add(9, 25, 21);
    b.addRange(10, 13);
    b.add(14, 30);
    b.linkDown(8, 9);
    b.link(13, 14, 6, 9);
    b.chain(1, 14);
    b.room(9).perch(2, 18);
    b.noEnemies({1, 14});
    b.flat({14});
    b.bossRooms({14});
    b.talk(talkWith(1, 14, u"image\\talk\\morva1.kte",
                    {u"……ここまで　来たのね。", u"あなたは　だれ？", u"わたしは　モルヴァ。", u"負けない！"}),
           12);
    b.finish();
    return plan;
}

}  // namespace

void addExtraPlans(std::vector<StagePlan>& plans)
{
    plans.push_back(stageS1());
    plans.push_back(stageEX2());
    plans.push_back(stageEX3());
    plans.push_back(stageEX4());
}

}  // namespace morva::datagen
