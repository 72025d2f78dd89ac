#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morva::datagen {

// One sign board: its number, room and cell, and its pages of text lines.
struct BoardSpec {
    int32_t id = 0;
    int32_t areaId = 0;
    int32_t posi = 0;
    int32_t posj = 0;
    std::vector<std::vector<std::u16string>> pages;
};

// What a page of a sign board can hold on the data set's board picture: the
// window puts a page's text 100 pixels in from the picture's left edge and 20
// down from its top, in lines of a 20-pixel font; a page keeps the same 20 at
// the right edge and at the foot.
struct BoardArea {
    int32_t width = 0;  // pixels per line
    int32_t lines = 0;  // per page
};
BoardArea boardArea();

// How wide a line of board text comes out: full-width characters 20 pixels,
// the others 10.
int32_t boardLineWidth(std::u16string_view line);

// The lines of a sign-board file: per board its "data" header, "{", the
// pages with an empty line between them, and "}". GeneratorError for a text
// line that would read as something else (empty, "@", one with "@" in it, one
// whose first field is "}"), a board without pages, or a page that does not
// fit the board (a line wider than the board area, more lines than it holds).
std::vector<std::u16string> boardFileLines(const std::vector<BoardSpec>& boards);

// One message of a talk.
struct TalkMessageSpec {
    bool playerSide = true;
    std::u16string picture = u"null";
    int32_t faceNumber = 1;
    std::vector<std::u16string> lines;
};

// One talk event. Faces "null" or empty leave a side without portraits.
struct TalkSpec {
    int32_t id = 0;
    int32_t areaId = 0;
    int32_t posi = 0;
    int32_t posj = 0;
    std::optional<bool> deleteFlag;
    std::vector<std::u16string> playerFaces;
    std::vector<std::u16string> enemyFaces;
    std::vector<TalkMessageSpec> messages;
};

// The lines of a talk file. GeneratorError for what would read back
// otherwise: an id of -1, no first face on either side, more than two faces a
// side, a face number other than 1 or 2, a message text line that is empty,
// "[" or "]" once its tabs are gone, or a text of 1024 characters or more.
std::vector<std::u16string> talkFileLines(const std::vector<TalkSpec>& talks);

// The boards and talks of the generator's plain description (UTF-8 lines):
//   board ID AREA POSI POSJ        then text lines, "---" between pages
//   talk ID AREA POSI POSJ [once|again]
//   player FACE [FACE]  /  enemy FACE [FACE]
//   say player|enemy PICTURE|null FACE-NUMBER   then the text lines
std::vector<BoardSpec> parseBoardDescription(const std::vector<std::u16string>& lines);
std::vector<TalkSpec> parseTalkDescription(const std::vector<std::u16string>& lines);

}  // namespace morva::datagen
