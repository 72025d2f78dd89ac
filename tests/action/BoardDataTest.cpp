/*
 * Reads board definitions from text lines and from generated files, and checks the numbers, the
 * page breaks and the rendered pages. Each BoardList is flattened into BoardShape values, so a
 * whole list can be compared with one literal. The generator's writer is tested against the same
 * reader: what it writes must read back unchanged, and text that the reader would split or cut
 * short must be refused. The last test compares page pixels with a texture rendered directly.
 */
#include "action/stage/data/BoardData.h"
#include "classlib/awt/FontRecord.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/io/FileInfo.h"
#include "tests/action/StageTextFixture.h"
#include "tools/datagen/Formats.h"
#include "tools/datagen/GeneratorError.h"
#include "tools/datagen/StageTexts.h"

#include <gtest/gtest.h>

using morva::action::stage::data::BoardData;
using morva::action::stage::data::BoardList;

namespace {

// A plain copy of what a board holds, with fields in the order the literals use. The defaulted
// comparison includes the page texts, so a lost line break fails a case.
struct BoardShape {
    int32_t id, areaId, posi, posj;
    std::vector<std::string> pages;  // the text each page was rendered from
    bool operator==(const BoardShape&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BoardShape. Only the number of pages is printed, so two shapes that differ in page text alone
// print the same.
void PrintTo(const BoardShape& b, std::ostream* os)
{
    *os << "board " << b.id << " area " << b.areaId << " (" << b.posi << ", " << b.posj << ") pages "
        << b.pages.size();
}

struct BoardCase {
    const char* name;
    std::vector<std::u16string> lines;
    std::vector<BoardShape> boards;
};

class BoardFileTest : public morva::test::StageTextFixture {
protected:
    std::vector<BoardShape> shapes(const BoardList& boards)
    {
        std::vector<BoardShape> result;
        for (const auto& board : boards) {
            BoardShape shape{board->getId(), board->getAreaId(), board->getPosi(), board->getPosj(), {}};
            for (int32_t page = 0; page < board->getPageCount(); ++page) {
                shape.pages.push_back(morva::test::renderedText(*board->getPages()[page]));
            }
            result.push_back(shape);
        }
        return result;
    }
};

class BoardLinesTest : public BoardFileTest, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(BoardLinesTest, ReadsBoardsAndPages)
{
    morva::test::MemoryLines lines(GetParam().lines);
    BoardList boards;
    readBoardLines(device(), lines, boards);
    EXPECT_EQ(shapes(boards), GetParam().boards);
}

// Each text line adds its own "\n", while "@" cuts without one: "A@B" gives "A" and then "B\n". An
// empty line or a mark ends a page only if the page has text. Header values stay in force for
// later boards until another data line changes them, as with the two boards of id 4.
const BoardCase kBoardCases[] = {
    {"EmptyLineBreaksPages", {u"data(id:9, areaid:3, posi:12, posj:15)", u"{", u"A", u"", u"B", u"}"},
     {{9, 3, 12, 15, {"A\n", "B\n"}}}},
    {"RunsOfMarksMakeNoEmptyPage", {u"{", u"@", u"A", u"@", u"@", u"B", u"@", u"}"}, {{0, 0, 0, 0, {"A\n", "B\n"}}}},
    {"MarkInsideALineSplitsIt", {u"{", u"A@B", u"}"}, {{0, 0, 0, 0, {"A", "B\n"}}}},
    {"LinesOfAPageStack", {u"{", u"A", u"B", u"C", u"", u"D", u"}"}, {{0, 0, 0, 0, {"A\nB\nC\n", "D\n"}}}},
    {"HeaderCarriesOver", {u"data id 4 areaid 2 posi 1 posj 7", u"{", u"A", u"}", u"{", u"B", u"}"},
     {{4, 2, 1, 7, {"A\n"}}, {4, 2, 1, 7, {"B\n"}}}},
    {"RejectedNumberIsZeroAndUnknownKeysAreSkipped", {u"DATA(colour:red, id:abc, posi:3)", u"{", u"A", u"}"},
     {{0, 0, 3, 0, {"A\n"}}}},
    {"KeyWithoutValueEndsHeader", {u"data(id:5)", u"data(areaid:2, id)", u"{", u"A", u"}"}, {{5, 2, 0, 0, {"A\n"}}}},
    // A stray "}" makes a board that is found but has nothing to show.
    {"StrayCloseMakesPagelessBoard", {u"data(id:13, areaid:1, posi:2, posj:3)", u"}"}, {{13, 1, 2, 3, {}}}},
    {"CloseWithLeadingSeparatorsEndsBoard", {u"{", u"A", u"  } trailing", u"B", u"}"},
     {{0, 0, 0, 0, {"A\n"}}, {0, 0, 0, 0, {}}}},
    {"DataAndBraceInsideAreText", {u"{", u"data(id:7)", u"{", u"}"}, {{0, 0, 0, 0, {"data(id:7)\n{\n"}}}},
    {"SeparatorOnlyLinesAreEmpty", {u" ,\t", u"{", u"A", u"  ", u"B", u"}"}, {{0, 0, 0, 0, {"A\n", "B\n"}}}},
    {"TextWithoutCloseMakesNoBoard", {u"{", u"A", u"B"}, {}},
    {"OtherLinesOutsideAreIgnored", {u"comment", u"@", u"", u"{", u"A", u"}"}, {{0, 0, 0, 0, {"A\n"}}}},
};

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Boards, BoardLinesTest, ::testing::ValuesIn(kBoardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardFileTest, PagelessBoardCannotOpen)
{
    // The first board is closed without being opened and has no pages; the empty line gives the
    // second board two. Both are kept in the list, so index 0 is the board that cannot open.
    morva::test::MemoryLines lines({u"data(id:1)", u"}", u"{", u"A", u"", u"B", u"}"});
    BoardList boards;
    readBoardLines(device(), lines, boards);
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_FALSE(boards[0]->canOpen());
    EXPECT_EQ(boards[0]->getPage(0), nullptr);
    ASSERT_TRUE(boards[1]->canOpen());
    // The window opens at page 0, turns to page 1, and closes past the last.
    EXPECT_NE(boards[1]->getPage(0), nullptr);
    EXPECT_NE(boards[1]->getPage(1), nullptr);
    EXPECT_EQ(boards[1]->getPage(2), nullptr);
    // Both accessors must hand out the same page object, not a second rendering of it.
    EXPECT_EQ(boards[1]->getPages()[1], boards[1]->getPage(1));
}

TEST_F(BoardFileTest, GeneratedFilesReadBackInBothForms)
{
    const std::vector<morva::datagen::BoardSpec> specs{
        {9, 3, 12, 15, {{u"立て札の一頁目", u"二行目"}, {u"二頁目"}}},
        {13, 4, 1, 2, {{u"one"}}},
    };
    const auto lines = morva::datagen::boardFileLines(specs);
    // The same lines are stored in two encodings, records for .dat and CP932 text for .txt, and
    // both must give the same boards. The Japanese pages make sure that more than ASCII survives
    // the trip.
    writeBytes(root() / "stage_board.dat", morva::datagen::encodeRecordLines(lines));
    writeBytes(root() / "stage_board.txt", morva::datagen::encodeCp932Text(lines));
    const std::vector<BoardShape> expected{{9, 3, 12, 15, {"立て札の一頁目\n二行目\n", "二頁目\n"}}, {13, 4, 1, 2, {"one\n"}}};
    for (const char* name : {"stage_board.dat", "stage_board.txt"}) {
        SCOPED_TRACE(name);
        const BoardList boards =
            morva::action::stage::data::readBoardFile(device(), kolt::io::FileInfo(kolt::KString(name)));
        EXPECT_EQ(shapes(boards), expected);
    }
}

TEST_F(BoardFileTest, MissingFileNamesThePath)
{
    try {
        morva::action::stage::data::readBoardFile(device(), kolt::io::FileInfo(u"data\\none_board.dat"));
        FAIL() << "no exception";
    } catch (const kolt::excp::FileNotFoundException& error) {
        // Only the file name is looked for, so the check does not depend on how the message writes
        // the directory. An exception of another type is not caught here and fails the test.
        EXPECT_NE(kolt::KString(error.getMessage()).find(u"none_board.dat"), std::u16string::npos);
    }
}

TEST(BoardWriterTest, RefusesTextThatWouldReadOtherwise)
{
    // Read back, the empty line would end the page, "a@b" would become two pages and " } x" would
    // close the board early.
    for (const std::u16string& line : {std::u16string(u""), std::u16string(u"a@b"), std::u16string(u" } x")}) {
        EXPECT_THROW(morva::datagen::boardFileLines({{1, 1, 1, 1, {{line}}}}), morva::datagen::GeneratorError);
    }
    EXPECT_THROW(morva::datagen::boardFileLines({{1, 1, 1, 1, {}}}), morva::datagen::GeneratorError);
}

// A page fits the board picture the window shows it on: 440 pixels a line
// (22 full-width characters of the board's 20-pixel font, or 44 others) and
// 14 lines; a longer line or page is refused.
TEST(BoardWriterTest, RefusesPagesThatDoNotFitTheBoard)
{
    const morva::datagen::BoardArea area = morva::datagen::boardArea();
    EXPECT_EQ(area.width, 440);
    EXPECT_EQ(area.lines, 14);
    struct Page {
        std::vector<std::u16string> lines;
        bool fits;
    };
    // The mixed rows show that widths add up: 21 full-width characters take 420 pixels, so "ab"
    // fills the line to exactly 440, while "abc" reaches 450 and is refused.
    const std::vector<Page> pages{
        {{std::u16string(22, u'あ')}, true},
        {{std::u16string(23, u'あ')}, false},
        {{std::u16string(44, u'a')}, true},
        {{std::u16string(45, u'a')}, false},
        {{std::u16string(21, u'あ') + u"ab"}, true},
        {{std::u16string(21, u'あ') + u"abc"}, false},
        {std::vector<std::u16string>(14, u"一行"), true},
        {std::vector<std::u16string>(15, u"一行"), false},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.lines.size());
        SCOPED_TRACE(morva::datagen::boardLineWidth(page.lines.front()));
        // The page under test comes second, so a check that looked at the first page alone would
        // miss it.
        const morva::datagen::BoardSpec board{1, 1, 1, 1, {{u"first page"}, page.lines}};
        if (page.fits) {
            EXPECT_NO_THROW(morva::datagen::boardFileLines({board}));
        } else {
            EXPECT_THROW(morva::datagen::boardFileLines({board}), morva::datagen::GeneratorError);
        }
    }
}

}  // namespace

namespace {

// The pixels of a text rendered in the default face at the given height.
uint64_t textPixels(platform::gfx::Device* device, int height, const kolt::KString& text, uint32_t colour)
{
    // Uses the same createStringTexture route for each comparison, so two hashes differ only
    // through the height, text or colour passed in.
    kolt::awt::FontRecord font;
    font.setHeight(height);
    font.setStyle(0);
    kolt::dxt::material::Texture texture;
    texture.createStringTexture(device, font, text, colour);
    return texture.getTexture()->pixels().hash();
}

TEST_F(BoardFileTest, PagesAreWhiteTextTwentyHigh)
{
    morva::test::MemoryLines lines({u"{", u"Ab", u"cd", u"}"});
    BoardList boards;
    readBoardLines(device(), lines, boards);
    ASSERT_EQ(boards.size(), 1u);
    ASSERT_EQ(boards[0]->getPageCount(), 1);
    const uint64_t page = boards[0]->getPage(0)->getTexture()->pixels().hash();
    // The expected text needs the newline after "cd" too, since the reader ends each line with
    // one. The two unequal comparisons guard the first: they prove that the hash reacts to height
    // and colour.
    EXPECT_EQ(page, textPixels(device(), 20, u"Ab\ncd\n", 0xFFFFFFFF));
    EXPECT_NE(page, textPixels(device(), 23, u"Ab\ncd\n", 0xFFFFFFFF)) << "the height shows in the pixels";
    EXPECT_NE(page, textPixels(device(), 20, u"Ab\ncd\n", 0xFFFF0000)) << "the colour shows in the pixels";
}

}  // namespace
