/*
 * Judges a story script by walking its lines in order and gathering complaints as sentences.
 * Reading splits a line into words, acts on the first, and records at once what is wrong with that
 * line, while noting the faces, backdrops, pages and music it meets. problems() then adds what
 * only the whole script can show, so it is called once, after the last read(). The overload with a
 * path runs the same check on the generator's own script, against the manifest's names in lower
 * case.
 */
#include "tools/datagen/StoryScriptCheck.h"

#include "platform/core/TextCodec.h"
#include "tools/datagen/DataSetManifest.h"
#include "tools/datagen/StoryScripts.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace morva::datagen {

namespace {

constexpr std::u16string_view SEPARATORS = u": ,";
// Characters the display lets overhang a full line rather than start one.
constexpr std::u16string_view OVERHANG = u"、。…♪☆★！？）」％～";
// Words only a placeholder page says.
constexpr std::u16string_view PLACEHOLDER_WORDS[] = {u"本編", u"入ります", u"読まれない"};
// Colour words and the empty names that name no file.
constexpr std::u16string_view NO_FILE[] = {u"null", u"stop", u"black", u"white", u"red"};

// Runs of separators count as one gap, so no word is ever empty: "back: a, b" gives "back", "a"
// and "b". A line of separators alone gives no words.
std::vector<std::u16string> tokens(std::u16string_view line)
{
    std::vector<std::u16string> result;
    size_t start = 0;
    while (true) {
        const size_t begin = line.find_first_not_of(SEPARATORS, start);
        if (begin == std::u16string_view::npos) {
            return result;
        }
        const size_t end = std::min(line.find_first_of(SEPARATORS, begin), line.size());
        result.emplace_back(line.substr(begin, end - begin));
        start = end;
    }
}

std::string text(std::u16string_view value) { return platform::toUtf8(std::u16string(value)); }

// Pixels of one cell; a word other than small or big, the empty one included, means 21. A full
// line of 23 cells is then 345, 483 or 828 pixels wide, so big text cannot fill a line.
int sizeOf(const std::u16string& word) { return word == u"small" ? 15 : word == u"big" ? 36 : 21; }

bool wrapped(std::u16string_view page, char16_t open, char16_t close)
{
    return !page.empty() && page.front() == open && page.back() == close;
}

// What the script shows and plays, gathered line by line.
class Reading {
public:
    explicit Reading(const std::function<bool(const std::string&)>& inDataSet) : inDataSet_(inDataSet) {}

    void read(const std::u16string& line)
    {
        const std::vector<std::u16string> words = tokens(line);
        if (words.empty()) {
            return;
        }
        const std::u16string& command = words.front();
        // Lines a jump passes over are not told, but their pictures and
        // sounds are loaded all the same.
        if (!seeking_.empty() && command == u"linkfrom" && words.size() > 1 && words[1] == seeking_) {
            seeking_.clear();
        }
        if (std::any_of(line.begin(), line.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; })) {
            problem("\"" + text(line) + "\" has capitals, which the scene reads in lower case");
        }
        const std::vector<std::u16string>& known = scriptCommands();
        if (command != u"remark" && std::find(known.begin(), known.end(), command) == known.end()) {
            problem("\"" + text(command) + "\" is no command of the talk engine");
        }
        // Only a script being told can jump: a linkto that is itself passed over must not replace
        // the mark being sought.
        if (command == u"linkto" && words.size() > 1 && seeking_.empty()) {
            seeking_ = words[1];
        } else if (command == u"sentence") {
            page(line);
        } else if (command == u"bgm" || command == u"se") {
            music_ = music_ || (command == u"bgm" && names(words, 1) != u"stop");
            file(words, 1);
        } else if (command == u"face") {
            file(words, 1);
            // Clearing the face is not a face of its own, so "null" does not help reach the two
            // that problems() asks for.
            if (names(words, 1) != u"null") {
                faces_.insert(names(words, 1));
            }
        } else if (command == u"charaset") {
            people_ = true;
            file(words, 1);
        } else if (command == u"charachange" || command == u"charachangewitheffect") {
            file(words, 2);
        } else if (command == u"back" || command == u"backchange") {
            file(words, 1);
            // Colour words count as well: black and then one place already make two backdrops.
            backdrops_.insert(names(words, 1));
            changes_ = changes_ || command == u"backchange";
        } else if (command == u"shifteffect") {
            transition_ = true;
        }
        // Blank lines return before this, so they may follow "end"; a remark after it would count
        // as the last command.
        last_ = command;
    }

    std::vector<std::string> problems()
    {
        if (last_ != u"end") {
            problem("the script does not end with \"end\"");
        }
        if (pages_ < STORY_MIN_PAGES) {
            problem("the script tells " + std::to_string(pages_) + " pages, fewer than " +
                    std::to_string(STORY_MIN_PAGES));
        }
        if (!people_) {
            problem("nobody stands in the scene");
        }
        if (faces_.size() < 2) {
            problem("the talk area never changes its face");
        }
        if (!changes_ && backdrops_.size() < 2) {
            problem("the backdrop never changes");
        }
        if (!transition_) {
            problem("the scene has no transition");
        }
        if (!music_) {
            problem("the scene has no music");
        }
        return problems_;
    }

private:
    void problem(std::string what) { problems_.push_back(std::move(what)); }

    static std::u16string names(const std::vector<std::u16string>& words, size_t at)
    {
        return at < words.size() ? words[at] : std::u16string();
    }

    // Turns a script's name into the path the data set uses: image\adv\face_ruzi.kte is looked up
    // as image/adv/face_ruzi.kte. Case is left alone, since read() reports capitals.
    void file(const std::vector<std::u16string>& words, size_t at)
    {
        if (at >= words.size()) {
            problem("a \"" + text(words.front()) + "\" line names no file");
            return;
        }
        const std::u16string& name = words[at];
        if (std::find(std::begin(NO_FILE), std::end(NO_FILE), name) != std::end(NO_FILE)) {
            return;
        }
        std::string path = text(name);
        std::replace(path.begin(), path.end(), '\\', '/');
        if (!inDataSet_(path)) {
            problem("\"" + path + "\" is not in the data set");
        }
    }

    void page(const std::u16string& line)
    {
        const size_t first = line.find(u'$'), last = line.rfind(u'$');
        if (first == std::u16string::npos || first == last) {
            problem("\"" + text(line) + "\" has no text between \"$\" marks");
            return;
        }
        // Pages passed over by a jump add nothing to the count, but their text and layout are
        // still checked below.
        pages_ += seeking_.empty() ? 1 : 0;
        const std::u16string page = line.substr(first + 1, last - first - 1);
        const std::vector<std::u16string> after = tokens(std::u16string_view(line).substr(last + 1));
        const int size = sizeOf(after.empty() ? std::u16string() : after.front());
        for (std::u16string_view word : PLACEHOLDER_WORDS) {
            if (page.find(word) != std::u16string::npos) {
                problem("\"" + text(page) + "\" is a placeholder");
            }
        }
        if (std::any_of(page.begin(), page.end(), [](char16_t c) { return c >= u'a' && c <= u'z'; })) {
            problem("\"" + text(page) + "\" is not Japanese text");
        }
        layOut(page, size);
    }

    // The page as the sentence display breaks it: "+" ends a line; a line
    // that is full starts another unless the character may overhang it.
    void layOut(const std::u16string& page, int size)
    {
        // Only a page with brackets at both ends is indented. Its limit is then 24: the first line
        // starts at cell 0, later ones at 1 for the space, which leaves those 23.
        const int indent = wrapped(page, u'「', u'」') || wrapped(page, u'（', u'）') ? 1 : 0;
        const int limit = STORY_LINE_CELLS + indent;
        int lines = 1, cells = 0, widest = 0;
        bool overflow = false;
        for (char16_t c : page) {
            if (c == u'+') {
                ++lines;
                cells = indent;
            } else if (cells >= limit && OVERHANG.find(c) == std::u16string_view::npos) {
                overflow = true;
                ++lines;
                cells = indent + 1;
            } else {
                ++cells;
            }
            widest = std::max(widest, cells);
        }
        if (overflow) {
            problem("\"" + text(page) + "\" has a line longer than the talk area's " + std::to_string(limit) +
                    " cells");
        }
        if (lines > STORY_PAGE_LINES) {
            problem("\"" + text(page) + "\" takes " + std::to_string(lines) + " lines, more than the talk area's " +
                    std::to_string(STORY_PAGE_LINES));
        }
        // The widest line includes overhanging characters. Big text fits up to 16 cells, 576
        // pixels; 17 would take 612.
        if (widest * size > STORY_TEXT_WIDTH) {
            problem("\"" + text(page) + "\" is " + std::to_string(widest * size) +
                    " pixels wide, wider than the talk area's " + std::to_string(STORY_TEXT_WIDTH));
        }
    }

    // A reference, so the caller's function must live as long as this object does.
    const std::function<bool(const std::string&)>& inDataSet_;
    std::vector<std::string> problems_;
    // The mark a jump is looking for; empty while the script is being told. If the mark never
    // comes, the pages after the jump stay uncounted.
    std::u16string seeking_;
    std::u16string last_;
    std::set<std::u16string> faces_;
    std::set<std::u16string> backdrops_;
    int pages_ = 0;
    bool people_ = false;
    bool changes_ = false;
    bool transition_ = false;
    bool music_ = false;
};

std::string lowerCase(std::string_view path)
{
    std::string lower(path);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::vector<std::string> storyScriptProblems(const std::vector<std::u16string>& lines,
                                             const std::function<bool(const std::string&)>& inDataSet)
{
    Reading reading(inDataSet);
    for (const std::u16string& line : lines) {
        reading.read(line);
    }
    return reading.problems();
}

std::vector<std::string> storyScriptProblems(std::string_view path)
{
    // Built once, on the first call; threads arriving meanwhile wait for it.
    static const std::set<std::string> files = [] {
        std::set<std::string> lower;
        for (std::string_view name : manifestPaths()) {
            lower.insert(lowerCase(name));
        }
        return lower;
    }();
    // A path without a script yields no lines, which fails each of the seven whole-script checks
    // instead of passing as good.
    return storyScriptProblems(storyScript(path), [](const std::string& name) { return files.count(name) != 0; });
}

}  // namespace morva::datagen
