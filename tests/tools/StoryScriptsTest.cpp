/*
 * Checks the story scripts of the data set, then the checker itself. For the first part the
 * manifest's Script entries give the paths, storyScript gives the lines of each, and
 * storyScriptProblems must find nothing to report. The second part starts from goodScript, a small
 * script that passes against the made-up file set of inSet. Each BadScript breaks it in one
 * respect through replaced, without or an inserted jump, or brings lines of its own, and the
 * matching problem must be told.
 */
#include "platform/core/TextCodec.h"
#include "tools/datagen/DataSetManifest.h"
#include "tools/datagen/Formats.h"
#include "tools/datagen/StoryScriptCheck.h"
#include "tools/datagen/StoryScripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using namespace morva::datagen;
using Lines = std::vector<std::u16string>;

// Picks the paths by their writer, so a script added to the manifest is covered by the tests below
// without a change here. The views hold no copy of the path text.
std::vector<std::string_view> scriptPaths()
{
    std::vector<std::string_view> paths;
    for (const DataEntry& entry : manifestData()) {
        if (entry.writer == Writer::Script) {
            paths.push_back(entry.path);
        }
    }
    return paths;
}

std::string joinedProblems(const std::vector<std::string>& problems)
{
    std::string all;
    for (const std::string& problem : problems) {
        all += problem + "\n";
    }
    return all;
}

// Every script of the set tells a story the talk area can show, with the
// set's own pictures and sounds.
TEST(StoryScripts, EveryScriptPassesTheGeneratorsCheck)
{
    const std::vector<std::string_view> paths = scriptPaths();
    // The fixed count keeps the loop from passing on an empty or shortened list. It has to be
    // changed along with the manifest.
    ASSERT_EQ(paths.size(), 19u);
    for (std::string_view path : paths) {
        SCOPED_TRACE(std::string(path));
        EXPECT_EQ(joinedProblems(storyScriptProblems(path)), "");
    }
}

// The story's own pictures are each shown by some scene: none is made for
// nothing.
TEST(StoryScripts, EveryPictureOfTheStoryIsShown)
{
    std::u16string named;
    for (std::string_view path : scriptPaths()) {
        for (const std::u16string& line : storyScript(path)) {
            // The line break keeps the end of one line and the start of the next from forming a
            // path that no script names.
            named += line + u"\n";
        }
    }
    // Scripts write their paths with backslashes, the manifest with slashes; without this no
    // picture would be found.
    std::replace(named.begin(), named.end(), u'\\', u'/');
    for (std::string_view path : manifestPaths()) {
        if (path.starts_with("image/adv/")) {
            EXPECT_NE(named.find(platform::fromUtf8(std::string(path))), std::u16string::npos) << std::string(path);
        }
    }
}

// A script may as well be a text script in the Japanese code page (the
// fuzz targets' seeds are): every character of the story has its form there.
TEST(StoryScripts, EveryScriptHasItsCodePageForm)
{
    for (std::string_view path : scriptPaths()) {
        EXPECT_NO_THROW(encodeCp932Text(storyScript(path))) << std::string(path);
    }
}

// The pages of a script as the player reads them, in order.
std::vector<std::u16string> pagesOf(const Lines& lines)
{
    std::vector<std::u16string> pages;
    for (const std::u16string& line : lines) {
        if (line.starts_with(u"sentence")) {
            // Takes what stands between the first and the last dollar sign: from "sentence: ルジ,
            // $「ページ一。」$, normal" it keeps 「ページ一。」. The quotation marks belong to the page, the
            // speaker and the flags do not.
            pages.push_back(line.substr(line.find(u'$') + 1, line.rfind(u'$') - line.find(u'$') - 1));
        }
    }
    return pages;
}

// The bosses the player meets are named in the scenes around their fights,
// and no page is told twice across the story.
TEST(StoryScripts, TheScenesNameTheBossesTheyFollowAndNoPageRepeats)
{
    const std::pair<const char*, std::vector<const char16_t*>> named[]{
        {"script/00.prologue.dat", {u"アルフィルド", u"レニス", u"イレーネ", u"ブラッド"}},
        {"script/01.renis_after.dat", {u"レニス"}},
        {"script/02.melfy-milfy.dat", {u"メルフィ", u"ミルフィ"}},
        {"script/03.irene_after.dat", {u"イレーネ"}},
        {"script/04.blood_after.dat", {u"ブラッド", u"ベルファーム"}},
        {"script/05.berferm_before.dat", {u"ベルファーム"}},
        {"script/05.berferm_after.dat", {u"ベルファーム"}},
        {"script/06-1.arfild_before.dat", {u"アルフィルド", u"レニス", u"イレーネ", u"ブラッド", u"ベルファーム"}},
        {"script/06-2.arfild_true_before.dat", {u"アルフィルド"}},
        {"script/ex3.omoide.dat", {u"モルヴァ", u"グラキア"}},
        {"script/07-1.start_true.dat", {u"グラキア", u"アルムナーダ"}},
        {"script/07-2.kurokaren_before.dat", {u"黒きカレン"}},
        {"script/07-3.grachia_before.dat", {u"グラキア"}},
        {"script/ED_true.dat", {u"グラキア", u"モルヴァ"}},
    };
    for (const auto& [path, names] : named) {
        SCOPED_TRACE(path);
        // A name counts wherever it stands in the script, in a speaker's field as well as in a
        // page.
        std::u16string told;
        for (const std::u16string& line : storyScript(path)) {
            told += line;
        }
        for (const char16_t* name : names) {
            EXPECT_NE(told.find(name), std::u16string::npos) << platform::toUtf8(name);
        }
    }
    // One set serves all scripts, so a page told again fails whether the repeat is in the same
    // script or in another one. insert() gives false in second for a page already there.
    std::set<std::u16string> seen;
    for (std::string_view path : scriptPaths()) {
        for (const std::u16string& page : pagesOf(storyScript(path))) {
            EXPECT_TRUE(seen.insert(page).second) << std::string(path) << ": " << platform::toUtf8(page);
        }
    }
}

// The training's first board tells how boards are read, once one is read:
// the prologue tells it before she gets there.
TEST(StoryScripts, ThePrologueTellsHowTheBoardsAreRead)
{
    std::u16string told;
    for (const std::u16string& line : storyScript("script/00.prologue.dat")) {
        told += line;
    }
    EXPECT_NE(told.find(u"看板の前で↑キーを押すと"), std::u16string::npos);
}

// A small script that passes, for the cases below to break one thing each.
Lines goodScript()
{
    Lines lines{u"bgm: sound\\title.mid", u"back: image\\adv\\back_forest.kte", u"shifteffect: fade, black, true, 25",
                u"charaset: image\\talk\\ruzi1.kte, left, fit, true"};
    // Makes exactly the smallest number of pages allowed, so that losing a single page already
    // brings the "fewer than" problem. The faces alternate between two pictures, which lets a case
    // remove one of them and leave a script with one face only.
    for (int i = 0; i < STORY_MIN_PAGES; ++i) {
        lines.push_back(i % 2 == 0 ? u"face: image\\adv\\face_ruzi.kte" : u"face: image\\adv\\face_karen.kte");
        // The character counts up by code point from 一 to make each page's text different. Only
        // the first is meant as a number: the code point after 一 is 丁, not 二.
        lines.push_back(u"sentence: ルジ, $「ページ" + std::u16string(1, static_cast<char16_t>(u'一' + i)) +
                        u"。」$, normal, true, false");
    }
    lines.push_back(u"backchange: red, fade, 13");
    lines.push_back(u"end");
    return lines;
}

// Plays the part of the data set for the checker. The paths stand here with slashes while
// goodScript writes backslashes, so the good script passes only when the checker turns them before
// asking.
bool inSet(const std::string& path)
{
    static const std::set<std::string> files{"sound/title.mid", "image/adv/back_forest.kte", "image/talk/ruzi1.kte",
                                             "image/adv/face_ruzi.kte", "image/adv/face_karen.kte"};
    return files.count(path) != 0;
}

// Changes the first line equal to from. That line must be there in full, character for character,
// because the result of the search is written through without a test for the end.
Lines replaced(Lines lines, const std::u16string& from, const std::u16string& to)
{
    *std::find(lines.begin(), lines.end(), from) = to;
    return lines;
}

// Drops each line that begins with the prefix, so its length decides how much goes: "face:
// image\adv\face_karen" leaves the other face in place, while "back" would take both the back and
// the backchange lines.
Lines without(Lines lines, std::u16string_view prefix)
{
    lines.erase(std::remove_if(lines.begin(), lines.end(), [&](const auto& line) { return line.starts_with(prefix); }),
                lines.end());
    return lines;
}

// One broken script and the complaint it must bring. The text in what also becomes the test's
// name, so it has to stay unique among the cases.
struct BadScript {
    const char* what;
    Lines lines;
    const char* problem;  // a part of the problem told
};

// GoogleTest finds this by argument lookup and prints the short description in place of the raw
// bytes of the struct.
void PrintTo(const BadScript& bad, std::ostream* out) { *out << bad.what; }

class StoryScriptCheck : public ::testing::TestWithParam<BadScript> {};

// Must stay equal to the first page goodScript builds, since replaced looks for this whole line.
const std::u16string FIRST_PAGE = u"sentence: ルジ, $「ページ一。」$, normal, true, false";

// Full lines as the display lets them be: marks that may overhang a full
// line, and a quote's later lines after their space.
TEST(StoryScriptCheckCases, AGoodScriptHasNoProblem)
{
    EXPECT_EQ(joinedProblems(storyScriptProblems(goodScript(), inSet)), "");
    // The plus sign breaks the line. The first line has 「 and 23 kana, which fill the 24 cells,
    // and its 。 overhangs. The second has its leading space and 23 kana, again 24, and ！？」
    // overhang. One more kana, as in the case of the wrapped line below, makes 25 and is refused.
    const Lines full = replaced(
        goodScript(), FIRST_PAGE,
        u"sentence: ルジ, $「あいうえおかきくけこさしすせそたちつてとなにぬ。+あいうえおかきくけこさしすせそたちつてとなにぬ！？」$, "
        u"normal, true, false");
    EXPECT_EQ(joinedProblems(storyScriptProblems(full, inSet)), "");
}

TEST_P(StoryScriptCheck, FindsTheFault)
{
    // Looks for the expected words among all the problems told, so a broken script may bring
    // further complaints without failing its case.
    const std::string problems = joinedProblems(storyScriptProblems(GetParam().lines, inSet));
    EXPECT_NE(problems.find(GetParam().problem), std::string::npos) << problems;
}

// Most cases change one thing in goodScript, so the problem found can be traced to that change.
// For the big text the number follows from the page: 15 kana and two quotation marks are 17
// characters, and at 36 pixels each they make the 612 in the message.
INSTANTIATE_TEST_SUITE_P(
    Faults, StoryScriptCheck,
    ::testing::Values(
        // The placeholder story the set had before: one line of the
        // heroine, then "the story goes here".
        BadScript{"the old placeholder",
                  {u"remark: はじまりの朝", u"back: black", u"bgm: sound\\bgm_stage1.mid",
                   u"shifteffect: fade, black, true, 25", u"backchange: image\\adv\\back_forest.kte, fade, 13",
                   u"face: image\\adv\\face_ruzi.kte", u"charaset: image\\adv\\chara_ruzi.kte, left, fit, true, 1",
                   u"sentence: ルジ, $「はじまりの朝」$, normal, false, true",
                   u"sentence: null, $（ここに　本編の　物語が　入ります。）$, small, false, true",
                   u"talkareaeffect: false", u"end"},
                  "placeholder"},
        BadScript{"too few pages", without(goodScript(), u"sentence"), "fewer than"},
        BadScript{"a page a jump passes over",
                  [] {
                      Lines lines = goodScript();
                      // Index 4 is the first face line. After this insert the first face and page
                      // stand at 5 and 6, so the linkfrom put in at 7 comes right behind them. The
                      // jump thus skips one page, and the script falls one short of the minimum
                      // although the page is still in it.
                      lines.insert(lines.begin() + 4, u"linkto: later");
                      lines.insert(lines.begin() + 7, u"linkfrom: later");
                      return lines;
                  }(),
                  "fewer than"},
        BadScript{"no end", without(goodScript(), u"end"), "\"end\""},
        BadScript{"a command the engine does not know", replaced(goodScript(), u"end", u"fin"), "no command"},
        BadScript{"capitals", replaced(goodScript(), u"bgm: sound\\title.mid", u"bgm: sound\\Title.mid"),
                  "capitals"},
        BadScript{"a picture not in the set",
                  replaced(goodScript(), u"back: image\\adv\\back_forest.kte", u"back: image\\adv\\back_moon.kte"),
                  "image/adv/back_moon.kte\" is not in the data set"},
        BadScript{"a sound not in the set", replaced(goodScript(), u"bgm: sound\\title.mid", u"bgm: sound\\op.mid"),
                  "sound/op.mid\" is not in the data set"},
        BadScript{"a line the display wraps",
                  replaced(goodScript(), FIRST_PAGE,
                           u"sentence: ルジ, $「あいうえおかきくけこさしすせそたちつてとなにぬね。」$, normal, true, false"),
                  "longer than the talk area's 24 cells"},
        BadScript{"four lines", replaced(goodScript(), FIRST_PAGE, u"sentence: null, $一+二+三+四$, normal, false, false"),
                  "4 lines"},
        BadScript{"big text wider than the screen",
                  replaced(goodScript(), FIRST_PAGE, u"sentence: ルジ, $「あいうえおかきくけこさしすせそ」$, big, true, false"),
                  "612 pixels wide"},
        BadScript{"a page that is not Japanese",
                  replaced(goodScript(), FIRST_PAGE, u"sentence: null, $todo$, normal, false, false"), "not Japanese"},
        BadScript{"no music", without(goodScript(), u"bgm"), "no music"},
        BadScript{"nobody standing", without(goodScript(), u"charaset"), "nobody"},
        BadScript{"one face only", without(goodScript(), u"face: image\\adv\\face_karen"), "face"},
        BadScript{"a backdrop that never changes", without(goodScript(), u"backchange"), "backdrop never changes"},
        BadScript{"no transition", without(goodScript(), u"shifteffect"), "no transition"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in a parameter's name, so "no
        // end" becomes "no_end". Two descriptions that differ only in punctuation would end up as
        // the same name, which it rejects.
        std::string name;
        for (const char* c = info.param.what; *c != '\0'; ++c) {
            name += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
        }
        return name;
    });

}  // namespace
