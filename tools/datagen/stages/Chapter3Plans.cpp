#include "tools/datagen/stages/ChapterPlans.h"

#include "tools/datagen/StageCodes.h"
#include "tools/datagen/stages/PlanMakers.h"
#include "tools/datagen/stages/StageBuilder.h"

#include <utility>

namespace morva::datagen {

namespace {

StagePlan stage3()
{
    StagePlan plan = stage("data/stage3.dat", "stage3", "data/stage3_board.dat", "data/stage3_talk.dat");
    plan.enemyIds = {SNAKE, CENTIPEDE, MUD_MAN_SMALL, WOLF, SLIME_RED, MAGICIAN_LIGHT};
    StageBuilder b(plan);
    b.addRange(1, 8);
    b.add(9, 28);
    b.addRange(10, 13);
    b.link(4, 5, 12, 15);
    b.linkDown(7, 9, 14);
    b.link(12, 13, 6, 9);
    b.chain(1, 13);
    b.room(9).perch(23, 4);
    b.room(8).perch(4, 6);
    // The boss shows herself standing at eleven points of her room (tile
    // column, row); each stands on a foothold over a stack of footholds
    // three rows apart that the heroine climbs to reach her.
    static constexpr std::pair<int32_t, int32_t> BOSS_POINTS[] = {{2, 4}, {3, 2}, {6, 3}, {10, 3}, {4, 5}, {3, 6},
                                                                  {8, 6}, {10, 5}, {3, 8}, {6, 8}, {9, 8}};
    RoomPlan& bossRoom = b.room(13);
    for (const auto& [column, row] : BOSS_POINTS) {
        for (int32_t r = row + 2; r < bossRoom.floorRow() - 1; r += 3) {
            bossRoom.footholds(r, column - 1, column + 1);
        }
    }
    b.noEnemies({1, 13});
    b.flat({13});
    b.bossRooms({13});
    b.board(1, 2, 5, {{u"大地の　ほこらへ　つづく　道。"}, {u"石碑の　ことばが　光った。", u"新しい道が　ひらけたようだ。"}});
    b.board(2, 6, 5, {{u"坂道は　そのまま　のぼれる。"}});
    b.talk(talkWith(1, 13, u"image\\talk\\irene1.kte",
                    {u"大地の声が　聞こえる？", u"聞こえない。　でも　進むよ。", u"では　その力を　見せて。",
                     u"望むところ！"}),
           12);
    b.stationary(3, 10, DUMMY_FLOWER);
    b.stationary(6, 12, TRAP_UP_RIGHT);
    b.stationary(10, 14, TRAP_LEFT);
    b.strips(2);
    b.finish();
    return plan;
}

}  // namespace

void addChapter3Plans(std::vector<StagePlan>& plans)
{
    plans.push_back(stage3());
}

}  // namespace morva::datagen
