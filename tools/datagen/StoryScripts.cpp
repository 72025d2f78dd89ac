/*
 * Tells the story's scenes as Japanese text and stage directions, one function to a scene, and
 * hands them out by script path. A scene builds its lines through a ScriptWriter, as a rule from
 * opening() to closing(), and the order of its calls is the order of the telling. The word a
 * person is entered under, such as "karen", ties later moves, changes of picture and leavings to
 * that person. scripts() runs the scene functions once and keeps their lines in a table, from
 * which storyScript() copies. scriptCommands() stands apart: it is the list of commands that the
 * script check accepts.
 */
#include "tools/datagen/StoryScripts.h"

#include "tools/datagen/ScriptWriter.h"

#include <map>

namespace morva::datagen {

namespace {

using Lines = std::vector<std::u16string>;
using Size = ScriptWriter::Size;

// The places (image/adv/back_*).
constexpr std::u16string_view VILLAGE = u"image\\adv\\back_village.kte";
// Scripts name files in lower case with backslashes. The check turns the backslashes into slashes
// before looking a file up, but does not lower the case, so a capital here would miss.
constexpr std::u16string_view FOREST = u"image\\adv\\back_forest.kte";
constexpr std::u16string_view CASTLE = u"image\\adv\\back_castle.kte";
constexpr std::u16string_view THRONE = u"image\\adv\\back_throne.kte";
constexpr std::u16string_view CAVE = u"image\\adv\\back_cave.kte";
constexpr std::u16string_view SHRINE = u"image\\adv\\back_shrine.kte";
constexpr std::u16string_view FORT = u"image\\adv\\back_fort.kte";
constexpr std::u16string_view TOWER = u"image\\adv\\back_tower.kte";
constexpr std::u16string_view DEPTHS = u"image\\adv\\back_shadow.kte";
constexpr std::u16string_view MEMORY = u"image\\adv\\back_memory.kte";
constexpr std::u16string_view DAWN = u"image\\adv\\back_dawn.kte";
constexpr std::u16string_view GARDEN = u"image\\adv\\back_garden.kte";

// The people standing (image/adv/chara_*): the heroine at the left
// looking right, Karen beside her looking the same way ("_ally") or facing
// her from the right, the others at the right looking left; Ruzi's past
// self of the last fight faces her.
constexpr std::u16string_view RUZI = u"image\\adv\\chara_ruzi.kte";
// The picture and the place go together: the scenes enter this one at BESIDE and KAREN at RIGHT.
// Changing one without the other would turn her away from those she talks to.
constexpr std::u16string_view KAREN_BESIDE = u"image\\adv\\chara_karen_ally.kte";
constexpr std::u16string_view KAREN = u"image\\adv\\chara_karen.kte";
constexpr std::u16string_view OTHER_RUZI = u"image\\adv\\chara_ruzi_past.kte";
constexpr std::u16string_view RENIS = u"image\\adv\\chara_renis.kte";
constexpr std::u16string_view MELFY = u"image\\adv\\chara_melfy.kte";
constexpr std::u16string_view MILFY = u"image\\adv\\chara_milfy.kte";
constexpr std::u16string_view IRENE = u"image\\adv\\chara_irene.kte";
constexpr std::u16string_view BLOOD = u"image\\adv\\chara_blood.kte";
constexpr std::u16string_view BERFERM = u"image\\adv\\chara_berferm.kte";
constexpr std::u16string_view ARFILD = u"image\\adv\\chara_arfild.kte";
constexpr std::u16string_view ARFILD_TRUE = u"image\\adv\\chara_arfild_true.kte";
constexpr std::u16string_view GRACHIA = u"image\\adv\\chara_grachia.kte";
constexpr std::u16string_view KUROKAREN = u"image\\adv\\chara_kurokaren.kte";
constexpr std::u16string_view MORVA = u"image\\adv\\chara_morva.kte";

// Where they stand: Ruzi at the left, Karen beside her, the one they talk
// to at the right or in the middle.
constexpr std::u16string_view LEFT = u"left";
// Places are handed over as words of the script, so a number is text too; berfermBefore() passes
// u"520" the same way.
constexpr std::u16string_view BESIDE = u"230";
constexpr std::u16string_view RIGHT = u"right";
constexpr std::u16string_view MIDDLE = u"center";

// Faces in the talk area.
constexpr std::u16string_view F_RUZI = u"image\\adv\\face_ruzi.kte";
constexpr std::u16string_view F_RUZI_SMILE = u"image\\adv\\face_ruzi_smile.kte";
constexpr std::u16string_view F_RUZI_SAD = u"image\\adv\\face_ruzi_sad.kte";
constexpr std::u16string_view F_RUZI_ANGRY = u"image\\adv\\face_ruzi_angry.kte";
constexpr std::u16string_view F_RUZI_SURPRISE = u"image\\adv\\face_ruzi_surprise.kte";
constexpr std::u16string_view F_KAREN = u"image\\adv\\face_karen.kte";
constexpr std::u16string_view F_KAREN_SMILE = u"image\\adv\\face_karen_smile.kte";
constexpr std::u16string_view F_KAREN_SAD = u"image\\adv\\face_karen_sad.kte";
constexpr std::u16string_view F_KAREN_SURPRISE = u"image\\adv\\face_karen_surprise.kte";
constexpr std::u16string_view F_RENIS = u"image\\adv\\face_renis.kte";
constexpr std::u16string_view F_MELFY = u"image\\adv\\face_melfy.kte";
constexpr std::u16string_view F_MILFY = u"image\\adv\\face_milfy.kte";
constexpr std::u16string_view F_IRENE = u"image\\adv\\face_irene.kte";
constexpr std::u16string_view F_BLOOD = u"image\\adv\\face_blood.kte";
constexpr std::u16string_view F_BERFERM = u"image\\adv\\face_berferm.kte";
constexpr std::u16string_view F_ARFILD = u"image\\adv\\face_arfild.kte";
constexpr std::u16string_view F_ARFILD_TRUE = u"image\\adv\\face_arfild_true.kte";
constexpr std::u16string_view F_GRACHIA = u"image\\adv\\face_grachia.kte";
constexpr std::u16string_view F_KUROKAREN = u"image\\adv\\face_kurokaren.kte";
constexpr std::u16string_view F_MORVA = u"image\\adv\\face_morva.kte";

// Music and sounds.
constexpr std::u16string_view M_TITLE = u"sound\\title.mid";
constexpr std::u16string_view M_HERB = u"sound\\herb_stage.mid";
constexpr std::u16string_view M_STAGE1 = u"sound\\bgm_stage1.mid";
constexpr std::u16string_view M_STAGE2 = u"sound\\bgm_stage2.mid";
constexpr std::u16string_view M_STAGE3 = u"sound\\bgm_stage3.mid";
constexpr std::u16string_view M_STAGE4 = u"sound\\bgm_stage4.mid";
constexpr std::u16string_view M_STAGE5 = u"sound\\bgm_stage5.mid";
constexpr std::u16string_view M_STAGE6 = u"sound\\bgm_stage6.mid";
constexpr std::u16string_view M_STAGE7 = u"sound\\bgm_stage7.mid";
constexpr std::u16string_view M_ARFILD = u"sound\\bgm_boss6-1.ogg";
constexpr std::u16string_view M_KUROKAREN = u"sound\\bgm_boss-karen.ogg";
constexpr std::u16string_view M_GRACHIA = u"sound\\bgm_grachia.ogg";
constexpr std::u16string_view M_LAST_MAP = u"sound\\select_stage_last.ogg";
constexpr std::u16string_view M_ENDING = u"sound\\tvbn.ogg";
constexpr std::u16string_view S_MAGIC = u"sound\\special.wav";
constexpr std::u16string_view S_HEAL = u"sound\\heal.wav";
// Played just before backdropShakes() in the scenes, as the sound of the ground or the tower
// shaking.
constexpr std::u16string_view S_BLOW = u"sound\\dageki.wav";
constexpr std::u16string_view S_SWORD = u"sound\\zan3.wav";

// How a scene opens: its music, and its place coming out of black.
ScriptWriter opening(std::u16string_view title, std::u16string_view music, std::u16string_view place)
{
    // The place is set before the black is lifted, so it is there when the screen clears. People
    // entered after opening() come on in full view.
    ScriptWriter w(title);
    w.music(music).backdrop(place).uncover(u"fade", u"black", 25);
    return w;
}

// A guardian's power passing to Karen: a flash of white over the place.
void blessing(ScriptWriter& w, std::u16string_view place)
{
    // The place must be the one the scene already shows, since the second fade ends on it; another
    // would leave the scene standing somewhere else after the flash.
    w.sound(S_MAGIC).backdropFades(u"white", 20).backdropFades(place, 20);
}

// How a scene closes: the talk area fades, unless it is gone already, and
// the screen goes dark.
Lines closing(ScriptWriter& w, std::u16string_view effect, bool talkShown = true)
{
    if (talkShown) {
        w.talkFades(false);
    }
    // The screen goes dark first, so nobody is seen vanishing. end() has to be last: it gives the
    // finished lines, and the check refuses a script whose last command is not "end".
    return w.cover(effect, u"black", 0).everyoneLeaves().end();
}

Lines prologue()
{
    // Does without opening(): black is the backdrop itself here, and the place of the legend fades
    // in from it instead of being uncovered.
    ScriptWriter w(u"はじまりの朝");
    w.backdrop(u"black").music(M_TITLE).backdropFades(MEMORY, 8);
    w.narrates({u"モルヴァの地には、古い言い伝えがある。"});
    w.narrates({u"むかし、闇がこの地をのみこもうとしたとき、", u"一人の少女が、三つの雫を流したという。"});
    w.narrates({u"雫は光となって、闇をねむらせた。", u"少女は、どこかへ消えていった。"});
    w.narrates({u"人々はその少女を、この地と同じ名で", u"モルヴァと呼んでいる。"});
    // From the legend the scene goes on to the morning by a link.
    w.jumpsTo(u"morning").remark(u"言い伝えの　おわり").mark(u"morning");
    // The pattern for a change of place: cover the screen, swap backdrop and music behind it, then
    // uncover with the same colour. Swapping before the cover would show the jump.
    w.cover(u"fade", u"white", 20).backdrop(VILLAGE).music(M_HERB).uncover(u"fade", u"white", 20);
    w.enters(u"karen", KAREN, RIGHT);
    w.says(u"カレン", F_KAREN_SMILE, {u"ルジ、起きて！　もう朝だよ。"});
    w.enters(u"ruzi", RUZI, LEFT);
    w.says(u"ルジ", F_RUZI_SAD, {u"……カレン？", u"また、あの夢を見てた。"});
    w.says(u"カレン", F_KAREN, {u"泣いている女の子の夢？"});
    w.says(u"ルジ", F_RUZI_SAD,
           {u"うん。三つの雫を流して、わたしを呼ぶの。", u"小さいころのことは、何も覚えてないのに。"});
    w.says(u"カレン", F_KAREN_SAD, {u"ルジがこの村に来て、もう十年だね。"});
    w.sound(S_BLOW).backdropShakes(8, 3);
    // Big text takes 36 pixels a cell, so a line has room for 16 cells in the talk area's 600
    // pixels. These eight characters take 288.
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"地面がゆれてる！"}, Size::Big);
    // No cover this time: Ruzi and Karen stay standing while the place behind them turns, and the
    // scene does not go back to the village.
    w.backdropFades(CASTLE, 10);
    w.says(u"カレン", F_KAREN_SURPRISE, {u"見て、はじまりの城のほうが……", u"空が、黒くなっていく。"});
    w.narrates({u"はじまりの城に仕える魔法使い、アルフィルド。", u"城は彼の魔法で閉ざされ、",
                u"黒い影が、この地に広がりはじめた。"});
    w.says(u"カレン", F_KAREN_SAD,
           {u"風の森のレニス、水の洞くつのふたご、", u"大地のほこらのイレーネ、炎のとりでのブラッド。",
            u"守り手たちが、城への道をふさいでるって。"});
    w.says(u"ルジ", F_RUZI_ANGRY, {u"守り手が道をふさぐなんて。", u"アルフィルドが、何かしたんだ。"});
    w.says(u"ルジ", F_RUZI, {u"行こう、カレン。城へ。"});
    w.says(u"カレン", F_KAREN_SMILE,
           {u"そう言うと思った。", u"わたしの魔法で、ルジを助けるよ。", u"こまったときは、いつでも呼んでね。"});
    // Tells the player about the training ground and the ↑ key that reads its signs, so it must
    // change along with those controls.
    w.says(u"カレン", F_KAREN,
           {u"でも、まずは訓練場で", u"剣のうでをたしかめてからね。", u"看板の前で↑キーを押すと、やり方が読めるよ。"});
    w.says(u"ルジ", F_RUZI_SMILE, {u"うん。……いってきます！"});
    w.talkFades(false).walks(u"ruzi", 12, 20).waits(200);
    // The talk area was faded out just above; without the false, closing() would fade it a second
    // time.
    return closing(w, u"curtain", false);
}

// Sets the pattern for the scenes after a guardian's defeat: the spell breaks, the guardian's
// power passes to Karen, and the talk points to the next place. It also plants the white shadow on
// the forest's stone tablet, which normalEpilogue() and the memory scenes come back to.
Lines renisAfter()
{
    ScriptWriter w = opening(u"風の森で", M_STAGE1, FOREST);
    w.enters(u"renis", RENIS, RIGHT).enters(u"ruzi", RUZI, LEFT);
    w.says(u"レニス", F_RENIS, {u"……負けたわ。", u"あなたの剣は、まっすぐね。"});
    w.shakes(u"renis", 6, 3).sound(S_HEAL);
    w.narrates({u"レニスの体から、黒いもやが抜けていく。"});
    w.says(u"レニス", F_RENIS, {u"頭の中の霧が、晴れていく……", u"わたし、何をしていたの？"});
    w.says(u"ルジ", F_RUZI, {u"森の道をふさいで、", u"わたしたちと戦ったんだよ。"});
    w.says(u"レニス", F_RENIS, {u"城に呼ばれて、アルフィルドの前に立ってから", u"何も覚えていないの。"});
    w.enters(u"karen", KAREN_BESIDE, BESIDE);
    w.says(u"カレン", F_KAREN, {u"やっぱり、アルフィルドの魔法だ。"});
    w.says(u"レニス", F_RENIS, {u"おわびに、わたしの風をあずけるわ。"});
    blessing(w, FOREST);
    // Teaches the player a call: up brings the wall of wind. The next three guardians' scenes add
    // down for the circle, forward for the thunder and no direction for the ring of fire, so these
    // pages have to agree with the game's controls.
    w.says(u"カレン", F_KAREN_SMILE,
           {u"わたしの風の魔法が、強くなった！", u"上を向いて呼んでくれたら、", u"風の壁を立てて守るよ。"});
    w.says(u"レニス", F_RENIS, {u"水の洞くつのふたごも、きっと同じ目に。", u"それと、森の古い石碑は読んだ？"});
    w.says(u"レニス", F_RENIS, {u"白い影のことが、書いてあったはず。"});
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"白い影……？", u"なんだろう、胸がざわざわする。"});
    w.says(u"レニス", F_RENIS, {u"行きなさい。風が、あなたを送るわ。"});
    w.leaves(u"renis");
    w.says(u"ルジ", F_RUZI_SMILE, {u"ありがとう、レニス！"});
    return closing(w, u"stream");
}

Lines melfyMilfy()
{
    ScriptWriter w = opening(u"水の洞くつで", M_STAGE2, CAVE);
    // The twins take both the right and the middle. Karen is not entered in this scene; she speaks
    // through her face in the talk area alone.
    w.enters(u"melfy", MELFY, RIGHT).enters(u"milfy", MILFY, MIDDLE).enters(u"ruzi", RUZI, LEFT);
    w.says(u"メルフィ", F_MELFY, {u"いたた……ミルフィのせいよ。", u"あなたが先に飛び出すから。"});
    w.shakes(u"milfy", 4, 2);
    w.says(u"ミルフィ", F_MILFY, {u"メルフィがおそいからでしょ！"});
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"……二人とも、もう平気なの？"});
    w.says(u"メルフィ", F_MELFY, {u"へいき？　なんのこと？"});
    w.says(u"ミルフィ", F_MILFY, {u"あ、首かざりが割れてる。", u"お城の魔法使いに、もらったの。"});
    w.narrates({u"割れた首かざりから、黒い光が消えていった。"});
    w.says(u"カレン", F_KAREN, {u"アルフィルドが、二人をあやつっていたんだ。"});
    w.says(u"メルフィ", F_MELFY, {u"ひどい！　氷づけにしてやるわ！"});
    w.says(u"ミルフィ", F_MILFY, {u"じゃあ、お姉さんたちにこれをあげる。", u"わたしたちの、水の守り。"});
    blessing(w, CAVE);
    w.says(u"カレン", F_KAREN_SMILE, {u"守りの陣が、こわれにくくなった！", u"下を向いて呼んでね。"});
    w.says(u"メルフィ", F_MELFY, {u"次は、大地のほこらでしょ？", u"イレーネはかたい人だから、気をつけて。"});
    w.says(u"ミルフィ", F_MILFY, {u"がんばってね、剣のお姉さん！"});
    w.says(u"ルジ", F_RUZI_SMILE, {u"うん、まかせて！"});
    return closing(w, u"vblind");
}

Lines ireneAfter()
{
    ScriptWriter w = opening(u"大地のほこらで", M_STAGE3, SHRINE);
    w.enters(u"irene", IRENE, RIGHT).enters(u"ruzi", RUZI, LEFT).enters(u"karen", KAREN_BESIDE, BESIDE);
    w.says(u"イレーネ", F_IRENE, {u"……見事です。", u"大地が、あなたを認めました。"});
    w.says(u"ルジ", F_RUZI, {u"大地の声、", u"やっぱりわたしには聞こえないよ。"});
    w.says(u"イレーネ", F_IRENE, {u"それでいいのです。", u"声は、聞く者をえらびますから。"});
    w.says(u"イレーネ", F_IRENE, {u"わたしは、闇の声に耳をふさがれていました。", u"城の魔法使いが連れてきた、黒い声に。"});
    w.says(u"カレン", F_KAREN_SURPRISE, {u"黒い声……？"});
    w.says(u"イレーネ", F_IRENE, {u"大地の底、はじまりの城の下で", u"大きな闇が、目をさまそうとしています。"});
    w.sound(S_BLOW).backdropShakes(6, 4);
    w.says(u"ルジ", F_RUZI_ANGRY, {u"アルフィルドは、それを起こそうとしてるの？"});
    w.says(u"イレーネ", F_IRENE, {u"わかりません。でも、急いで。", u"わたしの雷を、あなたの友に。"});
    blessing(w, SHRINE);
    w.says(u"カレン", F_KAREN_SMILE, {u"雷の波が、前と後ろの両方に！", u"前に向けて呼べば、はさみうちだよ。"});
    // Prepares the second memory: the black shadow hidden deep in the shrine is the one whose
    // shard memory2() opens with.
    w.says(u"イレーネ", F_IRENE,
           {u"それから……ほこらの奥に、", u"もう一つの黒い影がひそんでいます。", u"気をつけて。"});
    w.says(u"ルジ", F_RUZI, {u"黒い影……。", u"森の石碑の、白い影とにてる。"});
    w.says(u"イレーネ", F_IRENE, {u"次は、炎のとりで。", u"ブラッドの闘技場です。"});
    return closing(w, u"curtain");
}

Lines bloodAfter()
{
    ScriptWriter w = opening(u"炎のとりでで", M_STAGE4, FORT);
    w.enters(u"blood", BLOOD, RIGHT).enters(u"ruzi", RUZI, LEFT).enters(u"karen", KAREN_BESIDE, BESIDE);
    w.says(u"ブラッド", F_BLOOD, {u"……まだ、終わらんぞ。"});
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"まだ戦うの！？"});
    w.shakes(u"blood", 3, 2);
    w.says(u"ブラッド", F_BLOOD, {u"……いや、終わりだな。はっはっは！", u"久しぶりに、血がさわいだぞ。"});
    w.says(u"ブラッド", F_BLOOD, {u"だが、俺の炎をくもらせたやつがいる。"});
    w.says(u"ルジ", F_RUZI, {u"アルフィルドのこと？"});
    w.says(u"ブラッド", F_BLOOD, {u"あいつの後ろに、もっと暗いものを感じた。", u"炎でも照らせん、底なしの闇だ。"});
    w.says(u"カレン", F_KAREN_SAD, {u"イレーネさんも、同じことを……"});
    w.says(u"ブラッド", F_BLOOD, {u"持っていけ、俺の炎だ。"});
    // The steps of blessing() written out, because this flash is red where blessing() makes it
    // white. It too must end on the scene's own place.
    w.sound(S_MAGIC).backdropFades(u"red", 20).backdropFades(FORT, 20);
    w.says(u"カレン", F_KAREN_SURPRISE,
           {u"炎の輪から、火の玉が飛んでいく！", u"何も向けずに呼べば、", u"まわりを焼きはらうよ。"});
    w.says(u"ブラッド", F_BLOOD, {u"闇の塔には、ベルファームがいる。", u"アルフィルドの騎士だ。"});
    w.says(u"ブラッド", F_BLOOD, {u"あいつは強いぞ。", u"それに、あやつられてなどいない。"});
    w.says(u"ルジ", F_RUZI_ANGRY, {u"あやつられてないのに、どうして……"});
    w.says(u"ブラッド", F_BLOOD, {u"それは、剣で聞くんだな。"});
    w.says(u"ルジ", F_RUZI_SMILE, {u"……うん、そうする。"});
    return closing(w, u"alphashift");
}

Lines berfermBefore()
{
    ScriptWriter w = opening(u"塔の上で", M_STAGE5, TOWER);
    // Berferm is entered at a number so that he can walk to his place. His step is negative, the
    // opposite way from Ruzi's walk in prologue() and Karen's in trueRouteStart().
    w.enters(u"ruzi", RUZI, LEFT).enters(u"karen", KAREN_BESIDE, BESIDE).enters(u"berferm", BERFERM, u"520");
    w.walks(u"berferm", -4, 20);
    w.says(u"ベルファーム", F_BERFERM, {u"よくぞ、ここまで来た。"});
    w.says(u"ルジ", F_RUZI, {u"あなたが、ベルファーム？"});
    w.says(u"ベルファーム", F_BERFERM, {u"いかにも。アルフィルド様の騎士だ。"});
    w.says(u"ルジ", F_RUZI_ANGRY, {u"アルフィルドはみんなをあやつって、", u"この地を闇にしようとしてる！"});
    w.says(u"ベルファーム", F_BERFERM, {u"……アルフィルド様は、変わられた。", u"地の底の声を、聞くようになってから。"});
    w.says(u"ベルファーム", F_BERFERM, {u"それでも、わたしは騎士だ。", u"主の道をふさぐ者は、切るのみ。"});
    w.says(u"カレン", F_KAREN_SAD, {u"ルジ……この人、本当は……"});
    w.says(u"ルジ", F_RUZI, {u"わかってる。", u"だから、勝って通してもらう！"});
    w.says(u"ベルファーム", F_BERFERM, {u"その意気や、よし。"});
    // The backdrop is left red: the challenge is spoken over it and the scene closes without
    // showing the tower again.
    w.sound(S_SWORD).backdropFades(u"red", 13).backdropShakes(10, 2);
    w.says(u"ベルファーム", F_BERFERM, {u"来い、剣の娘よ！"}, Size::Big);
    return closing(w, u"vblindr");
}

Lines berfermAfter()
{
    ScriptWriter w = opening(u"塔のくずれるとき", M_STAGE5, TOWER);
    w.enters(u"berferm", BERFERM, RIGHT).enters(u"ruzi", RUZI, LEFT).enters(u"karen", KAREN_BESIDE, BESIDE);
    w.says(u"ベルファーム", F_BERFERM, {u"……見事だ。", u"わたしの剣が、とどかぬとは。"});
    w.says(u"ルジ", F_RUZI, {u"ベルファーム、教えて。", u"地の底の声って、なんなの？"});
    // First mention of the three drops by the voice's side. Arfild repeats it in the throne room,
    // and memory2() explains what the drops are.
    w.says(u"ベルファーム", F_BERFERM, {u"わからぬ。だが、その声は言っていた。", u"「三つの雫が、じゃまだ」と。"});
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"三つの雫……！", u"夢の女の子が、流していた……"});
    w.sound(S_BLOW).backdropShakes(12, 4);
    w.says(u"カレン", F_KAREN_SURPRISE, {u"塔がくずれる！"}, Size::Big);
    w.says(u"ベルファーム", F_BERFERM, {u"行け！　城は、この先だ。", u"アルフィルド様を……たのむ。"});
    // Everyone leaves behind the black because Karen changes both picture and place, from beside
    // Ruzi to facing her. Both are entered again before the uncovering, so they already stand at
    // the castle when it appears. The cover and the uncovering use different effects but must
    // share the colour.
    w.cover(u"alphashift", u"black", 25).everyoneLeaves().backdrop(CASTLE);
    w.enters(u"ruzi", RUZI, LEFT).enters(u"karen", KAREN, RIGHT).uncover(u"curtainr", u"black", 25);
    w.says(u"カレン", F_KAREN_SAD, {u"……あぶなかったね。"});
    w.says(u"ルジ", F_RUZI, {u"うん。ベルファームは、きっと無事だよ。", u"あの人、強いもの。"});
    w.says(u"ルジ", F_RUZI_ANGRY, {u"はじまりの城へ行こう。", u"アルフィルドに、会わなくちゃ。"});
    return closing(w, u"fade");
}

Lines arfildBefore()
{
    ScriptWriter w = opening(u"城の王座", M_STAGE6, THRONE);
    w.enters(u"arfild", ARFILD, RIGHT).enters(u"ruzi", RUZI, LEFT).enters(u"karen", KAREN_BESIDE, BESIDE);
    w.says(u"アルフィルド", F_ARFILD, {u"影を、すべて越えてきたか。"});
    w.says(u"ルジ", F_RUZI_ANGRY, {u"レニスに、ふたごに、イレーネ。", u"ブラッドに、ベルファーム……", u"みんなの影だった。"});
    w.says(u"アルフィルド", F_ARFILD, {u"わたしがつくった、かりそめの影だ。", u"この地の力は、すべてわが手に集まる。"});
    w.says(u"カレン", F_KAREN, {u"みんなの心をあやつって、", u"いったい何をする気なの！"});
    // The place below shows only while Arfild speaks of the one who sleeps there; the fade back to
    // the throne must follow his page.
    w.backdropFades(DEPTHS, 13);
    w.says(u"アルフィルド", F_ARFILD, {u"地の底にねむる方を、お迎えする。", u"そのためには、三つの雫がじゃまなのだ。"});
    w.backdropFades(THRONE, 13);
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"雫……？", u"あなた、何を知ってるの？"});
    w.says(u"アルフィルド", F_ARFILD, {u"知りたければ、わたしをたおしてみよ。"});
    w.sound(S_SWORD);
    w.says(u"ルジ", F_RUZI_ANGRY, {u"言われなくても！"}, Size::Big);
    return closing(w, u"stream");
}

Lines arfildTrueBefore()
{
    ScriptWriter w = opening(u"まことの姿", M_ARFILD, THRONE);
    w.enters(u"arfild", ARFILD, RIGHT).enters(u"ruzi", RUZI, LEFT).enters(u"karen", KAREN_BESIDE, BESIDE);
    w.says(u"アルフィルド", F_ARFILD, {u"……まだだ。", u"まだ、終わらぬ……！"});
    w.backdropFades(u"red", 13).backdropShakes(8, 3);
    w.says(u"アルフィルド", F_ARFILD, {u"地の底の方よ、わたしに力を！"});
    // Only the picture changes; he is still "arfild" to the script. From here his pages need
    // F_ARFILD_TRUE, or the talk area would show the old face beside the new form.
    w.sound(S_MAGIC).fadesInto(u"arfild", ARFILD_TRUE);
    w.says(u"アルフィルド", F_ARFILD_TRUE, {u"これが、まことの姿だ！"}, Size::Big);
    w.says(u"カレン", F_KAREN_SURPRISE, {u"魔力が、どんどん", u"ふくれあがっていく……！"});
    w.says(u"ルジ", F_RUZI, {u"カレン、いっしょに戦って！"});
    w.says(u"カレン", F_KAREN_SMILE, {u"うん。どこまでも、いっしょだよ。"});
    w.says(u"アルフィルド", F_ARFILD_TRUE, {u"剣と魔法、その両方で消してやろう。"});
    w.says(u"ルジ", F_RUZI_ANGRY, {u"負けない！"}, Size::Big);
    return closing(w, u"crossblind");
}

Lines normalEnding()
{
    ScriptWriter w = opening(u"旅のおわり", M_ENDING, THRONE);
    w.enters(u"arfild", ARFILD, RIGHT).enters(u"ruzi", RUZI, LEFT);
    w.says(u"アルフィルド", F_ARFILD, {u"わたしは……何を……", u"地の底の声が、消えていく……"});
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"アルフィルド？"});
    w.says(u"アルフィルド", F_ARFILD, {u"長い夢を見ていたようだ。", u"守り手たちにも、ひどいことをした。"});
    w.backdropFades(u"white", 10).leaves(u"arfild");
    w.narrates({u"城をおおっていた黒い影が、", u"朝の光に、とけていった。"});
    // Ruzi is not sent away here, so she stands at the left in the village as she did in the
    // throne room, and only Karen is entered below. Clearing the stage at this point would mean
    // entering Ruzi again.
    w.cover(u"fade", u"white", 20).backdrop(VILLAGE).uncover(u"fade", u"white", 20);
    w.narrates({u"ルジとカレンは、村へ帰った。"});
    w.enters(u"karen", KAREN, RIGHT);
    w.says(u"カレン", F_KAREN_SMILE, {u"終わったね、ルジ。"});
    w.says(u"ルジ", F_RUZI_SAD, {u"うん。……でも、", u"まだ何かが、ねむっている気がする。"});
    w.says(u"カレン", F_KAREN, {u"地の底の声のこと？"});
    w.says(u"ルジ", F_RUZI_SAD, {u"それと、三つの雫のこと。", u"夢の女の子は、まだ泣いてる。"});
    w.says(u"カレン", F_KAREN_SMILE, {u"今は、ゆっくり休もう。", u"また旅に出るなら、わたしもいっしょだよ。"});
    w.says(u"ルジ", F_RUZI_SMILE, {u"……ありがとう、カレン。"});
    return closing(w, u"fade");
}

Lines normalEpilogue()
{
    ScriptWriter w = opening(u"それから", M_HERB, GARDEN);
    w.narrates({u"それから、いくつかの季節がすぎた。"});
    w.narrates({u"守り手たちは、それぞれの場所へもどり、", u"この地に、しずかな日々がかえってきた。"});
    w.enters(u"ruzi", RUZI, LEFT).enters(u"karen", KAREN, RIGHT);
    w.says(u"カレン", F_KAREN, {u"ルジ、また石碑を見に行くの？"});
    w.says(u"ルジ", F_RUZI, {u"うん。風の森の石碑に、", u"白い影のことが書いてあったでしょ。"});
    // Points the player from this ending to the three drops, whose search memory1(), memory2() and
    // memory3() tell.
    w.says(u"ルジ", F_RUZI, {u"夢の女の子の、三つの雫……", u"きっと、どこかにあるんだ。"});
    w.says(u"カレン", F_KAREN_SMILE, {u"じゃあ、三つとも見つけよう。", u"見つけたら、もう一度あの城へ。"});
    // Both are hidden, not sent away, so that they return in their places without being entered
    // again. They go before the backdrop turns and come back after it has returned, which leaves
    // the stage empty for the small voice.
    w.everyoneHidden(true).backdropFades(MEMORY, 10);
    w.narrates({u"……ルジ、見つけて。", u"わたしの、三つの雫を……"}, Size::Small);
    w.backdropFades(GARDEN, 10).everyoneHidden(false);
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"……今の声！"});
    w.narrates({u"三つの雫の物語は、まだ終わらない。"});
    return closing(w, u"fade");
}

Lines memory1()
{
    ScriptWriter w = opening(u"思い出のかけら　その一", M_HERB, GARDEN);
    w.enters(u"ruzi", RUZI, LEFT).enters(u"karen", KAREN, RIGHT);
    w.sound(S_MAGIC);
    w.narrates({u"白き影が残した、小さなかけら。", u"雫のかたちをしたそれは、やさしく光っている。"});
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"あたたかい……", u"なにか、見える。"});
    // The way into a memory: behind the white the stage is emptied and both place and music
    // change. Coming back takes the same steps in reverse, with Ruzi and Karen entered anew before
    // the uncovering.
    w.cover(u"fade", u"white", 15).everyoneLeaves().backdrop(MEMORY).music(M_TITLE).uncover(u"fade", u"white", 15);
    w.narrates({u"――白い花の野原。", u"小さな女の子が、泣きながら走っている。"});
    // The picture is Morva's, but the label says only "少女" and the script knows her as "girl". Her
    // name is held back until memory3(), so using it here would give the secret away.
    w.enters(u"girl", MORVA, RIGHT);
    w.says(u"少女", F_MORVA, {u"泣かないで、ルジ。", u"あなたは、ひとりじゃないよ。"});
    w.narrates({u"青い髪の少女が、女の子の手をとった。"});
    w.cover(u"fade", u"white", 15).everyoneLeaves().backdrop(GARDEN).music(M_HERB);
    w.enters(u"ruzi", RUZI, LEFT).enters(u"karen", KAREN, RIGHT).uncover(u"fade", u"white", 15);
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"今の子……夢の女の子だ。", u"小さいのは、わたし……？"});
    w.says(u"カレン", F_KAREN_SURPRISE, {u"ルジの、小さいころの思い出？"});
    w.says(u"ルジ", F_RUZI, {u"うん。このかけら、", u"わたしの思い出なんだ。"});
    w.says(u"カレン", F_KAREN, {u"ほこらの奥の黒い影も、", u"かけらを持っているかもしれないね。"});
    w.says(u"ルジ", F_RUZI_SMILE, {u"さがしに行こう！"});
    return closing(w, u"fade");
}

Lines memory2()
{
    ScriptWriter w = opening(u"思い出のかけら　その二", M_STAGE3, SHRINE);
    w.enters(u"ruzi", RUZI, LEFT).enters(u"karen", KAREN, RIGHT);
    w.sound(S_MAGIC);
    w.narrates({u"黒き影が残した、二つめのかけら。"});
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"……また、見える。"});
    // This memory is entered through black, fitting the night it tells of, and left through white
    // after the girl's magic. The shrine and its music have to be named again on the way back.
    w.cover(u"fade", u"black", 15).everyoneLeaves().backdrop(DEPTHS).music(M_STAGE7).uncover(u"fade", u"black", 15);
    w.backdropShakes(6, 3);
    w.narrates({u"――夜。", u"村が、黒い闇にのまれていく。"});
    w.narrates({u"闇の中から、声がした。", u"「すべてを、無に還そう」"});
    w.enters(u"girl", MORVA, RIGHT);
    w.says(u"少女", F_MORVA, {u"ルジには、さわらせない！"});
    // Explains why Ruzi remembers nothing of her childhood, as she says in prologue(): her
    // memories were hidden along with the power of the drops.
    w.says(u"少女", F_MORVA,
           {u"わたしの力を、三つの雫にして", u"あなたの思い出にあずけるね。", u"いつか、あなたが強くなる日まで。"});
    w.sound(S_MAGIC).cover(u"fade", u"white", 15).everyoneLeaves().backdrop(SHRINE).music(M_STAGE3);
    w.enters(u"ruzi", RUZI, LEFT).enters(u"karen", KAREN, RIGHT).uncover(u"fade", u"white", 15);
    w.says(u"ルジ", F_RUZI_SAD, {u"あの子は、わたしを守って……", u"思い出ごと、力をかくしたんだ。"});
    w.says(u"カレン", F_KAREN_SAD, {u"だから、ルジは", u"小さいころのことを……"});
    w.says(u"ルジ", F_RUZI, {u"三つめの雫は、どこだろう。"});
    w.says(u"カレン", F_KAREN,
           {u"風の森の石碑に、書いてあったよ。", u"二つのかけらがそろうとき、", u"まだ見ぬ道がひらく、って。"});
    w.says(u"ルジ", F_RUZI_SMILE, {u"行ってみよう！"});
    return closing(w, u"curtain");
}

Lines memory3()
{
    ScriptWriter w = opening(u"思い出のかけら　その三", M_LAST_MAP, MEMORY);
    w.enters(u"morva", MORVA, RIGHT).enters(u"ruzi", RUZI, LEFT);
    w.says(u"モルヴァ", F_MORVA, {u"強くなったね、ルジ。", u"……ためしたりして、ごめんね。"});
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"あなたが、夢の女の子……", u"モルヴァ、なんだね。"});
    w.says(u"モルヴァ", F_MORVA, {u"うん。これが、三つめの雫。"});
    // Nothing changes between cover and uncover: this is a flash for the drops joining, not a
    // change of place.
    w.sound(S_MAGIC).cover(u"fade", u"white", 15).uncover(u"fade", u"white", 15);
    w.narrates({u"三つの雫が、ひとつに重なった。", u"ルジの胸に、思い出があふれていく。"});
    w.says(u"ルジ", F_RUZI_SAD, {u"思い出した……ぜんぶ。", u"わたしの村も、家族のことも。"});
    w.says(u"モルヴァ", F_MORVA, {u"むかし、わたしは地の底に", u"グラキアという闇をねむらせたの。"});
    w.says(u"モルヴァ", F_MORVA, {u"アルフィルドにささやく声は、", u"グラキアのもの。"});
    w.says(u"モルヴァ", F_MORVA, {u"アルフィルドがたおれたら、", u"グラキアは目をさますでしょう。"});
    w.says(u"モルヴァ", F_MORVA, {u"でも、三つの雫がそろった今なら、", u"あなたは闇の底まで行ける。"});
    w.says(u"ルジ", F_RUZI_ANGRY, {u"グラキア……。", u"こんどは、わたしがみんなを守る。"});
    // Prepares the true route, where Grachia takes Karen's heart and she returns as the black
    // Karen.
    w.says(u"モルヴァ", F_MORVA, {u"カレンを、大切にね。", u"あの子の心にも、闇はつけこむから。"});
    w.leaves(u"morva");
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"……モルヴァ？"});
    // Morva has already left, so her place at the right is free for Karen. Ruzi stays standing
    // while the garden comes up around her.
    w.backdropFades(GARDEN, 10).enters(u"karen", KAREN, RIGHT);
    w.says(u"カレン", F_KAREN_SMILE, {u"ルジ！　ぶじだったんだね。"});
    w.says(u"ルジ", F_RUZI_SMILE, {u"うん。カレン、行こう。", u"はじまりの城へ。"});
    return closing(w, u"alphashiftr");
}

Lines trueRouteStart()
{
    ScriptWriter w = opening(u"もう一つの道", M_STAGE6, THRONE);
    w.enters(u"arfild", ARFILD, RIGHT).enters(u"ruzi", RUZI, LEFT).enters(u"karen", KAREN_BESIDE, BESIDE);
    w.says(u"アルフィルド", F_ARFILD, {u"わたしは……", u"グラキアの声に、心をあずけて……"});
    w.sound(S_MAGIC);
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"雫が、光ってる！"});
    // Arfild must leave here because Grachia takes his place at the right. Stopping the music
    // first leaves a silence for the red and the shaking.
    w.musicStops().backdropFades(u"red", 13).backdropShakes(10, 3).leaves(u"arfild");
    w.music(M_GRACHIA).enters(u"grachia", GRACHIA, RIGHT);
    w.says(u"グラキア", F_GRACHIA, {u"三つの雫……ついに、そろったか。"});
    w.says(u"グラキア", F_GRACHIA, {u"モルヴァの小娘め。", u"だが、もうおそい。"});
    w.says(u"カレン", F_KAREN_SURPRISE, {u"ルジ、あぶない！"});
    // The talk area is put away so that Karen's step forward and her shaking can be seen in full.
    w.talkShown(false).walks(u"karen", 10, 16).shakes(u"karen", 6, 2);
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"カレン！"}, Size::Big);
    w.says(u"グラキア", F_GRACHIA, {u"この娘の心、もらっていく。", u"取り返したくば、闇の底まで来るがいい。"});
    w.leaves(u"grachia").leaves(u"karen").backdropFades(u"black", 13);
    w.narrates({u"グラキアは、カレンを連れて", u"城の地下の闇へと消えた。"});
    w.says(u"ルジ", F_RUZI_SAD, {u"カレン……"});
    w.music(M_LAST_MAP).backdropFades(THRONE, 13).enters(u"renis", RENIS, RIGHT);
    w.says(u"レニス", F_RENIS, {u"ひとりで行くつもり？"});
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"レニス！"});
    w.enters(u"irene", IRENE, MIDDLE);
    w.says(u"イレーネ", F_IRENE, {u"わたしたちも、力を貸します。", u"アルムナーダの環を、あなたに。"});
    // From this page to Berferm's the player learns the ring's calls: forward for wind, down for
    // thunder, up for the pillar of fire, no direction for the dark sword. They differ from
    // Karen's, where forward meant thunder and up meant wind.
    w.says(u"イレーネ", F_IRENE, {u"環を通して呼べば、わたしたちのだれかが", u"あなたのもとへかけつけます。"});
    w.says(u"レニス", F_RENIS, {u"前に向けて呼べば、わたしが風で。"});
    w.says(u"イレーネ", F_IRENE, {u"下に向ければ、わたしの雷を。"});
    // The helpers speak two at a time, since there are two places to share, right and middle. The
    // first pair has to go before the second is entered.
    w.leaves(u"renis").leaves(u"irene").enters(u"blood", BLOOD, RIGHT).enters(u"berferm", BERFERM, MIDDLE);
    w.says(u"ブラッド", F_BLOOD, {u"上に向ければ、俺の火柱だ！", u"借りは、きっちり返すぞ。"});
    w.says(u"ベルファーム", F_BERFERM, {u"何も向けねば、わたしが闇の剣で守ろう。", u"主の目をさまさせてくれた礼だ。"});
    w.says(u"ルジ", F_RUZI_SMILE, {u"みんな……ありがとう。"});
    w.says(u"ルジ", F_RUZI_ANGRY, {u"待ってて、カレン。", u"かならず、むかえに行く！"});
    return closing(w, u"crossstream");
}

Lines kurokarenBefore()
{
    ScriptWriter w = opening(u"黒い影", M_STAGE7, DEPTHS);
    w.enters(u"ruzi", RUZI, LEFT);
    w.narrates({u"闇の底。光のとどかない道の先に、", u"見なれたすがたがあった。"});
    w.enters(u"karen", KAREN, RIGHT);
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"カレン！", u"よかった、ぶじだったんだね！"});
    w.says(u"カレン", F_KAREN, {u"……ルジ。どうして来たの？"});
    w.says(u"ルジ", F_RUZI, {u"どうしてって、むかえに来たんだよ。"});
    // She stays "karen" to the script while her picture becomes the black one; her label and face
    // in the talk area must follow from the next page on. The backdrop then stays red until the
    // scene closes.
    w.musicStops().backdropShakes(8, 3).becomes(u"karen", KUROKAREN).backdropFades(u"red", 13).music(M_KUROKAREN);
    w.says(u"黒きカレン", F_KUROKAREN, {u"わたしは、いつもルジの後ろ。", u"呼ばれたときだけ出てきて、", u"すぐに消える。"});
    w.says(u"黒きカレン", F_KUROKAREN, {u"だから、決めたの。", u"こんどは、わたしがルジを消すって。"});
    w.says(u"ルジ", F_RUZI_SAD, {u"ちがうよ、カレン。", u"カレンがいたから、ここまで来られた。"});
    w.says(u"ルジ", F_RUZI_ANGRY, {u"グラキア！", u"カレンの心を、返して！"});
    w.says(u"黒きカレン", F_KUROKAREN, {u"呼んでも、もうだれも来ないよ。", u"……さよなら、ルジ。"});
    w.says(u"ルジ", F_RUZI_ANGRY, {u"……わかった。", u"目をさましてもらうよ、カレン！"});
    return closing(w, u"crossstreamr");
}

Lines grachiaBefore()
{
    ScriptWriter w = opening(u"最後の敵", M_STAGE7, DEPTHS);
    // Karen comes on in the black picture, as the scene before the fight left her, so that the
    // fade on the next line can bring her back to herself.
    w.enters(u"karen", KUROKAREN, RIGHT).enters(u"ruzi", RUZI, LEFT);
    w.sound(S_HEAL).fadesInto(u"karen", KAREN);
    w.narrates({u"黒い影がはがれ、", u"カレンがくずれ落ちた。"});
    w.says(u"ルジ", F_RUZI_SURPRISE, {u"カレン、しっかりして！"});
    w.says(u"カレン", F_KAREN_SAD, {u"ルジ……ごめんね。", u"わたし、ずっとうらやましかったの。"});
    w.says(u"ルジ", F_RUZI_SMILE, {u"いいんだよ。", u"カレンは、いつもわたしのとなりにいた。"});
    w.says(u"カレン", F_KAREN_SAD, {u"……もう、魔法が出せない。", u"力を、ぜんぶ取られちゃった……"});
    // Karen gives up the right to Grachia. Her later page of encouragement is spoken through her
    // face alone, as she is not entered again.
    w.backdropShakes(10, 3).music(M_GRACHIA).leaves(u"karen").enters(u"grachia", GRACHIA, RIGHT);
    w.says(u"グラキア", F_GRACHIA, {u"影は、やぶれたか。", u"だが、ここは闇の底。"});
    w.says(u"グラキア", F_GRACHIA, {u"すべてを、無に還そう。"}, Size::Big);
    w.says(u"ルジ", F_RUZI_ANGRY, {u"そんなこと、させない！"});
    // Grachia is only hidden, to keep the place at the right, and must be shown again before the
    // last challenge. The flash has the steps of blessing(), with the depths as the place it
    // returns to.
    w.hidden(u"grachia", true).sound(S_MAGIC).backdropFades(u"white", 20).backdropFades(DEPTHS, 20);
    w.narrates({u"三つの雫が、ルジの胸で光った。"});
    w.enters(u"other", OTHER_RUZI, MIDDLE);
    // The other Ruzi has a standing picture of her own but shares Ruzi's face, so the label alone
    // tells the player who speaks. She takes over answering calls now that Karen's magic is gone.
    w.says(u"もう一人のルジ", F_RUZI_SMILE, {u"わたしは、あなたの思い出。", u"モルヴァがあずかっていた、むかしのあなた。"});
    w.says(u"もう一人のルジ", F_RUZI_SMILE, {u"いっしょに戦おう。", u"呼んでくれたら、剣でこたえるよ。"});
    w.says(u"ルジ", F_RUZI_SMILE, {u"……うん！"});
    w.says(u"カレン", F_KAREN_SMILE, {u"ルジ、がんばって……！"});
    w.leaves(u"other").hidden(u"grachia", false).shakes(u"grachia", 5, 2);
    w.says(u"ルジ", F_RUZI_ANGRY, {u"グラキア、勝負だ！"}, Size::Big);
    return closing(w, u"vstream");
}

Lines trueEnding()
{
    ScriptWriter w = opening(u"ほんとうの朝", M_ENDING, DEPTHS);
    w.enters(u"grachia", GRACHIA, RIGHT).enters(u"ruzi", RUZI, LEFT);
    w.says(u"グラキア", F_GRACHIA, {u"無に……還るのは……", u"わたしの、ほうか……"});
    w.shakes(u"grachia", 6, 3).leaves(u"grachia");
    w.backdropFades(u"white", 8);
    w.narrates({u"闇の底に、光がさしこんだ。"});
    w.cover(u"fade", u"white", 20).everyoneLeaves().backdrop(DAWN);
    // Karen stands beside Ruzi here, which keeps the right free for Morva, who comes on after the
    // uncovering.
    w.enters(u"ruzi", RUZI, LEFT).enters(u"karen", KAREN_BESIDE, BESIDE).uncover(u"fade", u"white", 20);
    w.enters(u"morva", MORVA, RIGHT);
    w.says(u"モルヴァ", F_MORVA, {u"ありがとう、ルジ。", u"グラキアは、もうもどらない。"});
    w.says(u"ルジ", F_RUZI_SAD, {u"モルヴァ……消えちゃうの？"});
    // The drops go back but the memories stay, which is what lets Ruzi answer in trueEpilogue()
    // that she remembers everything.
    w.says(u"モルヴァ", F_MORVA, {u"三つの雫は、わたしに返してもらうね。", u"でも、思い出は、もうあなたのもの。"});
    w.says(u"カレン", F_KAREN_SMILE, {u"ルジのことは、", u"わたしがずっと、となりで見てるから。"});
    w.says(u"モルヴァ", F_MORVA, {u"うん。……カレン、ルジをよろしくね。"});
    w.sound(S_HEAL).leaves(u"morva");
    w.says(u"ルジ", F_RUZI_SAD, {u"……さよなら、モルヴァ。"});
    w.says(u"カレン", F_KAREN_SMILE, {u"帰ろう、ルジ。", u"みんなが待ってる。"});
    w.says(u"ルジ", F_RUZI_SMILE, {u"うん。帰ろう！"});
    return closing(w, u"curtain");
}

Lines trueEpilogue()
{
    ScriptWriter w = opening(u"そして", M_HERB, GARDEN);
    w.narrates({u"それから、この地には", u"長い平和がつづいた。"});
    w.narrates({u"レニスは森で、若い剣士をきたえている。", u"ふたごは洞くつで、あいかわらずけんかばかり。"});
    w.narrates({u"イレーネは大地の声を聞き、", u"ブラッドはとりでで、力じまんの相手を待つ。"});
    w.narrates({u"アルフィルドとベルファームは、", u"城をたてなおしている。"});
    w.enters(u"karen", KAREN, RIGHT);
    w.says(u"カレン", F_KAREN_SMILE, {u"ルジ、薬草つみ、手伝って！"});
    w.enters(u"ruzi", RUZI, LEFT);
    w.says(u"ルジ", F_RUZI_SMILE, {u"うん、いま行く！"});
    w.says(u"ルジ", F_RUZI, {u"ねえ、カレン。", u"はじめて会った日のこと、覚えてる？"});
    w.says(u"カレン", F_KAREN_SURPRISE, {u"え？　思い出したの？"});
    w.says(u"ルジ", F_RUZI_SMILE, {u"うん。ぜんぶ、覚えてるよ。"});
    // The old page is cleared before the talk area is put away; otherwise it would still be there
    // when the area returns over the dawn.
    w.clearsPage().talkShown(false).backdropFades(DAWN, 10).talkShown(true);
    w.narrates({u"三つの雫の物語", u"おしまい"}, Size::Big);
    return closing(w, u"fade");
}

// Written once, before any generator thread reads them.
const std::map<std::string_view, Lines>& scripts()
{
    // A new scene needs an entry here as well as its function, or its path yields no lines. The
    // keys are views of string literals, which live as long as the program; a view of a temporary
    // string would dangle.
    static const std::map<std::string_view, Lines> table{
        {"script/00.prologue.dat", prologue()},
        {"script/01.renis_after.dat", renisAfter()},
        {"script/02.melfy-milfy.dat", melfyMilfy()},
        {"script/03.irene_after.dat", ireneAfter()},
        {"script/04.blood_after.dat", bloodAfter()},
        {"script/05.berferm_before.dat", berfermBefore()},
        {"script/05.berferm_after.dat", berfermAfter()},
        {"script/06-1.arfild_before.dat", arfildBefore()},
        {"script/06-2.arfild_true_before.dat", arfildTrueBefore()},
        {"script/ED_normal.dat", normalEnding()},
        {"script/ED_normal_epilogue.dat", normalEpilogue()},
        {"script/ex1.omoide.dat", memory1()},
        {"script/ex2.omoide.dat", memory2()},
        {"script/ex3.omoide.dat", memory3()},
        {"script/07-1.start_true.dat", trueRouteStart()},
        {"script/07-2.kurokaren_before.dat", kurokarenBefore()},
        {"script/07-3.grachia_before.dat", grachiaBefore()},
        {"script/ED_true.dat", trueEnding()},
        {"script/ED_true_epilogue.dat", trueEpilogue()},
    };
    return table;
}

}  // namespace

std::vector<std::u16string> storyScript(std::string_view path)
{
    // Paths must match to the letter: "script/ED_true.dat" is found, the same name in lower case
    // is not. An unknown path gives an empty script rather than an error. The lines are copied, so
    // a caller may change them without touching the table.
    const auto found = scripts().find(path);
    return found != scripts().end() ? found->second : Lines{};
}

const std::vector<std::u16string>& scriptCommands()
{
    // A command missing from this list is reported by the check, so one newly used by a scene has
    // to be added. "remark" is absent on purpose of the check, which lets it through by itself.
    // Order does not matter, as the check searches the list from end to end.
    static const std::vector<std::u16string> commands{
        u"linkfrom",   u"linkto",          u"bgm",          u"se",          u"face",
        u"sentence",   u"sentenceclear",   u"charaset",     u"charachange", u"charaeffect",
        u"charachangewitheffect",          u"characlear",   u"characlearall", u"charavisible",
        u"charavisibleall", u"charamove",  u"charamoveend", u"shifteffect", u"back",
        u"backchange", u"backeffect",      u"talkareaeffect", u"talkareavisible", u"wait",
        u"break",      u"end",
    };
    return commands;
}

}  // namespace morva::datagen
