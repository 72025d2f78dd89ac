#include "tools/datagen/stages/ChapterPlans.h"

#include "tools/datagen/StageCodes.h"
#include "tools/datagen/stages/PlanMakers.h"
#include "tools/datagen/stages/StageBuilder.h"

namespace morva::datagen {

namespace {

// The training: a room for each new thing, each with a board before it that
// names its key. Room 1 walks, jumps, reads, dashes and pauses; room 2 slashes
// one slime and soaks a still one's spirit; room 3, on high ground, climbs
// footholds to the scroll of the first skill and tries it on a still slime;
// room 4 calls the partner, liberates on three slimes and has a door to a
// side room (8); room 5 wades through shallow water and drops through the
// floor into room 6, which holds a deep pool before the goal, room 7. A death
// restarts in room 1, so nothing here kills unseen: water shows from where
// she comes in, and only the gentlest slimes fight. A slime that fights
// walks to her from the moment she comes in, so it starts far enough from
// the board before it that she reads the board first; the boards of room 4
// stand on its ledge, above the three.
StagePlan navigateStage()
{
    StagePlan plan = stage("data/stage_navi.dat", "stage_navi", "data/stage_navi_board.dat");
    plan.enemyIds = {SLIME1, SLIME2, SLIME_YELLOW, SLIME_RED};
    plan.teaches = true;
    StageBuilder b(plan);
    b.addRange(1, 2);
    // The scroll lies in the room's top-left corner: with the ground high,
    // the view never leaves the room's top, and the scroll shows below the
    // head-up frame; its foothold lies two rows under it, so that she stands
    // there in sight and still reaches it.
    b.add(3, 25, 19, 10);
    b.addRange(4, 8);
    b.linkDown(5, 6, 16, 11);
    b.chain(1, 7);
    b.doorLink(4, 20, 8, 4);
    b.room(3).perch(9, 3, 2);
    b.room(1).footholds(15, 13, 16);
    b.room(1).footholds(12, 17, 19);
    b.room(5).water(6, 10, 16, 17);
    b.room(6).water(16, 21, 13, 17);
    b.noEnemies({1, 2, 3, 4, 5, 6, 7, 8});
    b.flat({1, 2, 3, 4, 5, 6, 7, 8});
    b.board(1, 1, 4,
            {{u"←→キーで　あるく。", u"Xキーで　とぶ。　長く押すと　高く　とぶ。"},
             {u"看板の前で　↑キーを押すと　読める。", u"Zキーか　Xキーで　次のページへ。"}});
    b.board(2, 1, 10,
            {{u"→を　すばやく　２回押すと　ダッシュ。", u"←でも　同じように　走れる。"},
             {u"右Ctrlキーで　ポーズ。", u"ポーズ中は　持ち物が　見られる。"}});
    b.board(3, 2, 3,
            {{u"Zキーで　斬る。", u"スライムを　斬って　たおそう。"},
             {u"敵に　ふれたり　攻撃を　受けると", u"左上の　HP（黄色の　ゲージ）が　へる。"}});
    b.board(4, 2, 9,
            {{u"敵を　たおすと　魂が　出てくる。", u"Vキーを　押し続けると　魂を　吸いこむ。"},
             {u"吸った　魂は　左上の　花に　たまる。", u"動かない　スライムは　大きな　魂を　出す。"}});
    b.board(5, 3, 3, {{u"足場には　下から　とびのれる。", u"↓を押しながら　Xキーで　下へ　おりる。"}});
    b.board(6, 3, 6,
            {{u"上の　巻物を　取ると　わざを　おぼえる。", u"Cキーで　わざを　出す。"},
             {u"わざは　SP（緑の　ゲージ）を　使う。", u"SPは　少しずつ　もどる。"}});
    b.boardOnTop(7, 4, 1,
                 {{u"Sキーで　カレンを　呼ぶ。", u"カレンが　魔法で　たすけてくれる。"},
                  {u"↑↓←→を　押しながら　呼ぶと", u"ちがう　魔法を　使う。"}});
    b.boardOnTop(8, 4, 2,
                 {{u"左上の　花が　満開になったら", u"立ったまま　Aキーで　解放！"},
                  {u"満開の　花は　点滅しつづける。", u"魂を　吸う　あいだも　点滅するが",
                   u"吸い終えて　止まれば　まだ　満開ではない。"},
                  {u"解放の　あいだは　攻撃が　速くなり", u"わざも　SPを　使わない。"}});
    b.board(9, 4, 19, {{u"扉の前で　↑キーを　押すと", u"扉の　むこうへ　行ける。"}});
    b.board(10, 5, 3,
            {{u"この先は　水。", u"水の中では　動きが　おそくなる。"},
             {u"もぐると　頭の上に　息の　ゲージが　出る。", u"なくなる前に　水から　出よう。"}});
    b.board(11, 5, 13, {{u"床の　穴から　下の　部屋へ　おりられる。", u"下の　部屋には　深い　水が　ある。"}});
    b.board(12, 6, 15, {{u"深い　水は　息が　続くうちに　わたろう。", u"水の中でも　Xキーで　うきあがれる。"}});
    b.board(13, 6, 23, {{u"この先が　ゴール。", u"おつかれさま！"}});
    b.board(14, 8, 8,
            {{u"ひみつの　部屋。", u"扉の前で　↑キーを押すと　もどれる。"},
             {u"巻物を　集めると　わざが　ふえる。", u"↑↓←→を　押しながら　Cキーで　出す。"}});
    // One slime that fights, then one that only waits to be cut; one that
    // waits for the skill; three for the partner and the liberation, clear of
    // the door she comes back through from the side room.
    b.foe(2, 10, SLIME1);
    b.foe(2, 12, SLIME2);
    b.foe(3, 19, SLIME2);
    for (const int32_t column : {12, 13, 14}) {
        b.foe(4, column, SLIME1);
    }
    b.finish();
    return plan;
}

}  // namespace

void addTrainingPlans(std::vector<StagePlan>& plans)
{
    plans.push_back(navigateStage());
}

}  // namespace morva::datagen
