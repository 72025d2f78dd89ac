#include "tools/datagen/StoryScripts.h"

#include <map>

namespace morva::datagen {

namespace {

using Lines = std::vector<std::u16string>;

// What a script opens with: its title as a remark, a background, music, the
// heroine's face and picture, and her first line. Scripts are read lower-
// cased, so every name is written so.
Lines opening(const std::u16string& title, const std::u16string& music, const std::u16string& back)
{
    return {
        u"remark: " + title,
        u"back: black",
        u"bgm: " + music,
        u"shifteffect: fade, black, true, 25",
        u"backchange: " + back + u", fade, 13",
        u"face: image\\adv\\face_ruzi.kte",
        u"charaset: image\\adv\\chara_ruzi.kte, left, fit, true, 1",
        u"sentence: ルジ, $「" + title + u"」$, normal, false, true",
    };
}

Lines closing()
{
    return {
        u"sentence: null, $（ここに　本編の　物語が　入ります。）$, small, false, true",
        u"talkareaeffect: false",
        u"end",
    };
}

Lines script(const std::u16string& title, const std::u16string& music, const std::u16string& back, Lines middle)
{
    Lines lines = opening(title, music, back);
    lines.insert(lines.end(), middle.begin(), middle.end());
    const Lines end = closing();
    lines.insert(lines.end(), end.begin(), end.end());
    return lines;
}

const std::u16string FOREST = u"image\\adv\\back_forest.kte";
const std::u16string CASTLE = u"image\\adv\\back_castle.kte";

// Karen joins in slot 2 and talks.
Lines karenSays(const std::u16string& text)
{
    return {
        u"charaset: image\\adv\\chara_karen.kte, right, fit, true, 2",
        u"face: image\\adv\\face_karen.kte",
        u"sentence: カレン, $「" + text + u"」$, normal, true, false",
    };
}

Lines joined(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

const std::map<std::string_view, Lines>& scripts()
{
    static const std::map<std::string_view, Lines> table{
        {"script/00.prologue.dat",
         script(u"はじまりの朝", u"sound\\bgm_stage1.mid", FOREST,
                joined({karenSays(u"ルジ、起きて。朝だよ。"),
                        {u"se: sound\\heal.wav", u"charamove: 2, -40, 0", u"charamoveend: 2, 40, 0",
                         u"sentence: ルジ, 長い夢を見ていた。, big, false, true", u"se: stop", u"wait: 5",
                         u"sentenceclear", u"linkto: later",
                         u"sentence: null, $（この行は　読まれない）$, normal, false, true", u"linkfrom: later",
                         u"talkareavisible: true"}}))},
        {"script/01.renis_after.dat",
         script(u"レニスとの戦いのあと", u"sound\\bgm_stage1.mid", FOREST,
                {u"charaset: image\\adv\\chara_renis.kte, right, fit, false, 2", u"charavisible: 2, true",
                 u"sentence: レニス, $「……強くなったのね。」$, normal, false, true",
                 u"charaeffect: 2, fade, false, 20", u"break", u"charaeffect: 2, fade, true, 20",
                 u"backeffect: shake, 8, 3", u"sentence: ルジ, $「地面が　ゆれてる！」$, big, false, true",
                 u"charavisibleall: false", u"charavisibleall: true"})},
        {"script/02.melfy-milfy.dat",
         script(u"ふたごの魔法使い", u"sound\\bgm_stage2.mid", FOREST,
                joined({karenSays(u"あの二人、どこへ行ったの？"),
                        {u"charachange: 2, image\\adv\\chara_renis.kte",
                         u"sentence: メルフィ, $「ここよ、ここ。」$, normal, false, true",
                         u"charachangewitheffect: 2, image\\adv\\chara_karen.kte, fade",
                         u"sentence: カレン, $「もう、おどかさないで。」$, normal, false, true", u"characlear: 1",
                         u"characlearall"}}))},
        {"script/03.irene_after.dat",
         script(u"大地のほこら", u"sound\\bgm_stage3.mid", CASTLE,
                {u"charaeffect: 1, shake, 6, 3", u"sentence: イレーネ, $「大地は　あなたを　認めた。」$, normal, false, true",
                 u"talkareaeffect: false", u"talkareaeffect: true"})},
        {"script/04.blood_after.dat",
         script(u"炎のとりでのあと", u"sound\\bgm_stage4.mid", CASTLE,
                {u"back: red", u"sentence: ブラッド, $「まだ……終わらんぞ。」$, normal, false, true", u"back: white",
                 u"backchange: red, fade, 13", u"bgm: stop"})},
        {"script/05.berferm_before.dat",
         script(u"塔の上で", u"sound\\bgm_stage5.mid", CASTLE,
                {u"sentence: ベルファーム, $「よくぞ　ここまで。」$, normal, false, true",
                 u"shifteffect: vblind, black, false, 30", u"shifteffect: crossstream, white, true, 30"})},
        {"script/05.berferm_after.dat",
         script(u"塔のくずれるとき", u"sound\\bgm_stage5.mid", CASTLE,
                {u"backeffect: shake, 12, 4", u"sentence: ルジ, $「塔が　くずれる！」$, big, false, true",
                 u"shifteffect: alphashift, black, false, 25", u"shifteffect: curtainr, black, true, 25"})},
        {"script/06-1.arfild_before.dat",
         script(u"城の王座", u"sound\\bgm_stage6.mid", CASTLE,
                {u"sentence: アルフィルド, $「影を　越えてきたか。」$, normal, false, true",
                 u"shifteffect: stream, black, false, 30", u"shifteffect: non, black, true, 0"})},
        {"script/06-2.arfild_true_before.dat",
         script(u"まことの姿", u"sound\\bgm_stage6.mid", CASTLE,
                {u"backchange: black, fade, 13", u"sentence: アルフィルド, $「これが　わたしの　本当の力だ。」$, normal, true, false",
                 u"shifteffect: crossblind, red, true, 30"})},
        {"script/ED_normal.dat",
         script(u"旅のおわり", u"sound\\tvbn.ogg", FOREST,
                joined({karenSays(u"おかえり、ルジ。"), {u"face: null", u"sentence: null, $（二人は　家へ　帰った。）$, normal, false, true"}}))},
        {"script/ED_normal_epilogue.dat",
         script(u"それから", u"sound\\tvbn.ogg", FOREST, {u"back: null", u"sentence: null, おしまい, normal, false, true"})},
        {"script/ex1.omoide.dat",
         script(u"思い出のかけら　その一", u"sound\\select_stage.ogg", FOREST,
                {u"se: sound\\special.wav", u"sentence: ルジ, $「なつかしい……。」$, normal, false, true"})},
        {"script/ex2.omoide.dat",
         script(u"思い出のかけら　その二", u"sound\\select_stage.ogg", FOREST,
                {u"se: sound\\special.wav", u"sentence: ルジ, $「この景色、知ってる。」$, normal, false, true"})},
        {"script/ex3.omoide.dat",
         script(u"思い出のかけら　その三", u"sound\\select_stage.ogg", CASTLE,
                {u"se: sound\\special.wav", u"sentence: ルジ, $「全部、思い出した。」$, normal, false, true"})},
        {"script/07-1.start_true.dat",
         script(u"もう一つの道", u"sound\\select_stage_last.ogg", CASTLE,
                joined({karenSays(u"まだ　終わっていないよ。"), {u"charamove: 1, 60, 0", u"charamoveend: 1, -60, 0"}}))},
        {"script/07-2.kurokaren_before.dat",
         script(u"黒い影", u"sound\\bgm_stage7.mid", CASTLE,
                joined({karenSays(u"わたしと　同じ顔……？"),
                        {u"charachangewitheffect: 2, image\\adv\\chara_renis.kte, fade", u"characlearall"}}))},
        {"script/07-3.grachia_before.dat",
         script(u"最後の敵", u"sound\\bgm_grachia.ogg", CASTLE,
                {u"sentence: グラキア, $「すべてを　無に　還そう。」$, normal, false, true",
                 u"backeffect: shake, 10, 2"})},
        {"script/ED_true.dat",
         script(u"ほんとうの朝", u"sound\\tvbn.ogg", FOREST,
                joined({karenSays(u"ずっと　いっしょだよ。"), {u"back: white"}}))},
        {"script/ED_true_epilogue.dat",
         script(u"そして", u"sound\\tvbn.ogg", FOREST,
                {u"sentence: null, ほんとうに　おしまい, normal, false, true", u"bgm: stop"})},
    };
    return table;
}

}  // namespace

std::vector<std::u16string> storyScript(std::string_view path)
{
    const auto found = scripts().find(path);
    return found != scripts().end() ? found->second : Lines{};
}

const std::vector<std::u16string>& scriptCommands()
{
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

const std::vector<std::string_view>& scriptResources()
{
    static const std::vector<std::string_view> names{
        "image/adv/back_forest.kte", "image/adv/back_castle.kte", "image/adv/chara_ruzi.kte",
        "image/adv/chara_karen.kte", "image/adv/chara_renis.kte", "image/adv/face_ruzi.kte",
        "image/adv/face_karen.kte",
    };
    return names;
}

}  // namespace morva::datagen
