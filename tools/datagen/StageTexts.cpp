/*
 * Turns a plain description of sign boards and talks into specs, and specs into the lines of the
 * data files. The two halves meet only in BoardSpec and TalkSpec: the parsers check the shape of a
 * description, while the writers check what the file format and the board picture can hold. A spec
 * that parses can therefore still be refused when it is written. The first problem throws
 * GeneratorError, so a caller gets either the complete result or nothing. No state is kept between
 * calls.
 */
#include "tools/datagen/StageTexts.h"

#include "platform/core/TextCodec.h"
#include "platform/gfx/FontService.h"
#include "tools/datagen/DataSetManifest.h"
#include "tools/datagen/GeneratorError.h"

#include <string_view>

namespace morva::datagen {

namespace {

// Used to judge how a finished board line splits into fields; the descriptions are split at spaces
// and tabs alone. The full-width space is not in the set and counts as text.
constexpr std::u16string_view SEPARATORS = u": ,()\t";

// The board window's font and where it puts the text on the board picture.
constexpr int32_t BOARD_FONT_HEIGHT = 20;
// Also the distance from the board's left edge that boardArea takes off the line width.
constexpr int32_t BOARD_TEXT_LEFT = 100;
constexpr int32_t BOARD_TEXT_TOP = 20;
constexpr std::string_view BOARD_PICTURE = "image/board.kte";

// Skips runs of separators, so no field is ever empty and a line of separators alone gives an
// empty list. With SEPARATORS, "data(id:3, areaid:1" gives data, id, 3, areaid, 1.
std::vector<std::u16string> words(std::u16string_view line, std::u16string_view separators)
{
    std::vector<std::u16string> result;
    size_t start = 0;
    while (true) {
        const size_t begin = line.find_first_not_of(separators, start);
        if (begin == std::u16string_view::npos) {
            return result;
        }
        size_t end = line.find_first_of(separators, begin);
        if (end == std::u16string_view::npos) {
            end = line.size();
        }
        result.emplace_back(line.substr(begin, end - begin));
        // Resuming at the separator is enough, because the next search skips it; at the end of the
        // line that search finds nothing and ends the loop.
        start = end;
    }
}

std::u16string number(int32_t value)
{
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

std::string narrow(const std::u16string& text) { return platform::toUtf8(text); }

// Leaves the closing bracket to the caller, so that a talk can still add its delete field: id 3 in
// area 1 at 10, 4 gives "data(id:3, areaid:1, posi:10, posj:4".
std::u16string header(const char16_t* keyword, int32_t id, int32_t areaId, int32_t posi, int32_t posj)
{
    return std::u16string(keyword) + u"(id:" + number(id) + u", areaid:" + number(areaId) + u", posi:" +
           number(posi) + u", posj:" + number(posj);
}

// Looks at the first field, not the whole line: " } x" is refused but "}x" passes. A line of
// separators alone, such as "()", has no field and is refused like an empty one.
void checkBoardLine(const std::u16string& line)
{
    const std::vector<std::u16string> fields = words(line, SEPARATORS);
    if (fields.empty() || line.find(u'@') != std::u16string::npos || fields.front() == u"}") {
        throw GeneratorError("a board line \"" + narrow(line) + "\" would not read back as text");
    }
}

std::u16string withoutTabs(const std::u16string& line)
{
    std::u16string result;
    for (char16_t c : line) {
        if (c != u'\t') {
            result += c;
        }
    }
    return result;
}

// Accepts a sign and digits that fill the whole field. std::stoi stops quietly at the first other
// character, so "12x" uses 2 of 3 characters and is refused by the length comparison. Text without
// a number and values out of range make it throw, and the empty handler lets both reach the same
// error below.
int32_t toInt(const std::u16string& text, const std::string& what)
{
    try {
        size_t used = 0;
        const int value = std::stoi(narrow(text), &used);
        if (used == text.size()) {
            return value;
        }
    } catch (const std::exception&) {
    }
    throw GeneratorError(what + ": \"" + narrow(text) + "\" is no number");
}

// Measures against the real board picture, so a smaller picture in the manifest can make texts
// fail that fitted before.
void checkBoardPage(const BoardSpec& board, const std::vector<std::u16string>& page)
{
    const BoardArea area = boardArea();
    if (static_cast<int32_t>(page.size()) > area.lines) {
        throw GeneratorError("board " + std::to_string(board.id) + " has a page of " + std::to_string(page.size()) +
                             " lines; the board holds " + std::to_string(area.lines));
    }
    for (const std::u16string& line : page) {
        if (const int32_t width = boardLineWidth(line); width > area.width) {
            throw GeneratorError("board " + std::to_string(board.id) + ": \"" + narrow(line) + "\" is " +
                                 std::to_string(width) + " pixels wide; the board holds " +
                                 std::to_string(area.width));
        }
    }
}

}  // namespace

// Takes the margins off the size in the manifest. A picture of 500 by 170 would give 500 - 100 -
// 20 = 380 pixels and (170 - 40) / 20 = 6 lines; the division drops the part of a line that is
// left.
BoardArea boardArea()
{
    for (const PictureEntry& entry : manifestPictures()) {
        if (entry.path == BOARD_PICTURE) {
            return {entry.width - BOARD_TEXT_LEFT - BOARD_TEXT_TOP,
                    (entry.height - 2 * BOARD_TEXT_TOP) / BOARD_FONT_HEIGHT};
        }
    }
    throw GeneratorError("the data set has no board picture");
}

// Adds up one advance per UTF-16 unit, so a character outside the basic plane is counted as two.
int32_t boardLineWidth(std::u16string_view line)
{
    int32_t width = 0;
    for (const char16_t c : line) {
        width += platform::gfx::advanceOf(c, BOARD_FONT_HEIGHT);
    }
    return width;
}

std::vector<std::u16string> boardFileLines(const std::vector<BoardSpec>& boards)
{
    std::vector<std::u16string> lines;
    for (const BoardSpec& board : boards) {
        if (board.pages.empty()) {
            throw GeneratorError("board " + std::to_string(board.id) + " has no pages");
        }
        lines.push_back(header(u"data", board.id, board.areaId, board.posi, board.posj) + u")");
        lines.push_back(u"{");
        for (size_t page = 0; page < board.pages.size(); ++page) {
            // The empty line marks a page break, which is why neither an empty page nor an empty
            // text line may get through. Two pages "a" and "b" come out as "{", "a", "", "b", "}".
            if (page > 0) {
                lines.emplace_back();
            }
            if (board.pages[page].empty()) {
                throw GeneratorError("board " + std::to_string(board.id) + " has an empty page");
            }
            checkBoardPage(board, board.pages[page]);
            for (const std::u16string& line : board.pages[page]) {
                checkBoardLine(line);
                lines.push_back(line);
            }
        }
        lines.push_back(u"}");
    }
    return lines;
}

std::vector<std::u16string> talkFileLines(const std::vector<TalkSpec>& talks)
{
    std::vector<std::u16string> lines;
    // Writes one side's opening faces. A side without any still gets its line, with "null" in
    // place of a picture.
    auto faces = [](const char16_t* keyword, const std::vector<std::u16string>& pictures) {
        if (pictures.size() > 2) {
            throw GeneratorError("a talk side has more than two faces");
        }
        std::u16string line(keyword);
        if (pictures.empty()) {
            return line + u" null";
        }
        for (const std::u16string& picture : pictures) {
            line += u" " + picture;
        }
        return line;
    };
    for (const TalkSpec& talk : talks) {
        // Only the first face decides: a side listed as null and then a picture still counts as
        // having none. One side with a face is enough for the talk to pass.
        const auto isNone = [](const std::vector<std::u16string>& f) { return f.empty() || f.front() == u"null"; };
        if (talk.id == -1 || (isNone(talk.playerFaces) && isNone(talk.enemyFaces))) {
            throw GeneratorError("talk " + std::to_string(talk.id) + " would end the reading of the file");
        }
        std::u16string head = header(u"data", talk.id, talk.areaId, talk.posi, talk.posj);
        // Three cases: an unset flag writes no delete field at all, which is not the same as
        // writing delete:false.
        if (talk.deleteFlag) {
            head += *talk.deleteFlag ? u", delete:true" : u", delete:false";
        }
        lines.push_back(head + u")");
        lines.push_back(u"{");
        lines.push_back(faces(u"init_player", talk.playerFaces));
        lines.push_back(faces(u"init_enemy", talk.enemyFaces));
        for (const TalkMessageSpec& message : talk.messages) {
            if (message.faceNumber != 1 && message.faceNumber != 2) {
                throw GeneratorError("a talk message names face " + std::to_string(message.faceNumber));
            }
            lines.push_back(std::u16string(u"talk ") + (message.playerSide ? u"player " : u"enemy ") +
                            message.picture + u" " + number(message.faceNumber));
            lines.push_back(u"[");
            size_t length = 0;
            for (const std::u16string& line : message.lines) {
                // The bracket test and the length ignore tabs, but the line is written with them.
                // Only a whole line of "[" or "]" is refused, since these enclose the message;
                // "[x" is text.
                const std::u16string bare = withoutTabs(line);
                if (line.empty() || bare == u"[" || bare == u"]") {
                    throw GeneratorError("a talk line \"" + narrow(line) + "\" would not read back as text");
                }
                // Each line costs one more than its characters. Two lines of 511 make 1024 and are
                // refused, while 511 and 510 make 1023 and pass.
                length += bare.size() + 1;
                lines.push_back(line);
            }
            if (length >= 1024) {
                throw GeneratorError("a talk message of " + std::to_string(length) + " characters is too long");
            }
            lines.push_back(u"]");
        }
        lines.push_back(u"}");
    }
    return lines;
}

// Reads line by line, always adding to the last board. Any line whose first word is "board" opens
// a new one, even in the middle of a text, so no text line may begin with that word.
std::vector<BoardSpec> parseBoardDescription(const std::vector<std::u16string>& lines)
{
    std::vector<BoardSpec> boards;
    for (const std::u16string& line : lines) {
        const std::vector<std::u16string> fields = words(line, u" \t");
        if (!fields.empty() && fields.front() == u"board") {
            if (fields.size() != 5) {
                throw GeneratorError("a board line needs ID AREA POSI POSJ: \"" + narrow(line) + "\"");
            }
            BoardSpec board;
            board.id = toInt(fields[1], "board id");
            board.areaId = toInt(fields[2], "board area");
            board.posi = toInt(fields[3], "board column");
            board.posj = toInt(fields[4], "board row");
            // The first page is opened at once, so that the text lines below always have a page to
            // go to. A board without text keeps this empty page, which boardFileLines refuses.
            board.pages.emplace_back();
            boards.push_back(board);
            continue;
        }
        if (boards.empty()) {
            if (!fields.empty()) {
                throw GeneratorError("text before the first board line: \"" + narrow(line) + "\"");
            }
            continue;
        }
        // The break must be exactly "---"; with a space after it, it is text. A break with no text
        // after it leaves an empty page for boardFileLines to refuse. Empty lines are dropped, so
        // they can space out the description.
        if (line == u"---") {
            boards.back().pages.emplace_back();
        } else if (!line.empty()) {
            boards.back().pages.back().push_back(line);
        }
    }
    return boards;
}

// Works like the board parser, with a message as the place where text goes. "talk" and "say" are
// keywords wherever they begin a line, so no message line may start with either word.
std::vector<TalkSpec> parseTalkDescription(const std::vector<std::u16string>& lines)
{
    std::vector<TalkSpec> talks;
    for (const std::u16string& line : lines) {
        const std::vector<std::u16string> fields = words(line, u" \t");
        const std::u16string keyword = fields.empty() ? u"" : fields.front();
        if (keyword == u"talk") {
            if (fields.size() != 5 && fields.size() != 6) {
                throw GeneratorError("a talk line needs ID AREA POSI POSJ [once|again]: \"" + narrow(line) + "\"");
            }
            TalkSpec talk;
            talk.id = toInt(fields[1], "talk id");
            talk.areaId = toInt(fields[2], "talk area");
            talk.posi = toInt(fields[3], "talk column");
            talk.posj = toInt(fields[4], "talk row");
            if (fields.size() == 6) {
                if (fields[5] != u"once" && fields[5] != u"again") {
                    throw GeneratorError("a talk plays once or again, not \"" + narrow(fields[5]) + "\"");
                }
                // "once" becomes true and "again" false; without the word the flag stays unset and
                // talkFileLines leaves the field out.
                talk.deleteFlag = fields[5] == u"once";
            }
            talks.push_back(talk);
            continue;
        }
        if (talks.empty()) {
            if (!fields.empty()) {
                throw GeneratorError("text before the first talk line: \"" + narrow(line) + "\"");
            }
            continue;
        }
        TalkSpec& talk = talks.back();
        // Face lines count only before the first message; afterwards a line starting with "player"
        // or "enemy" is ordinary text. A second face line for the same side replaces the first.
        if ((keyword == u"player" || keyword == u"enemy") && talk.messages.empty()) {
            auto& faces = keyword == u"player" ? talk.playerFaces : talk.enemyFaces;
            faces.assign(fields.begin() + 1, fields.end());
        } else if (keyword == u"say") {
            if (fields.size() != 4 || (fields[1] != u"player" && fields[1] != u"enemy")) {
                throw GeneratorError("a say line needs player|enemy PICTURE FACE: \"" + narrow(line) + "\"");
            }
            TalkMessageSpec message;
            message.playerSide = fields[1] == u"player";
            message.picture = fields[2];
            // Only checks that it is a number; talkFileLines limits it to 1 or 2.
            message.faceNumber = toInt(fields[3], "face number");
            talk.messages.push_back(message);
        } else if (!line.empty()) {
            if (talk.messages.empty()) {
                throw GeneratorError("talk text before its say line: \"" + narrow(line) + "\"");
            }
            talk.messages.back().lines.push_back(line);
        }
    }
    return talks;
}

}  // namespace morva::datagen
