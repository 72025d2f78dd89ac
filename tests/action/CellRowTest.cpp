#include "action/stage/CellRow.h"
#include "classlib/excp/NoSuchElementException.h"
#include "classlib/util/KString.h"
#include "classlib/util/StringTokenizer.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using morva::action::stage::CellRow;

namespace {

// Up to `count` numbers of a row, and whether the row ran out of cells
// first.
struct Cells {
    std::vector<int32_t> values;
    bool ranOut = false;

    bool operator==(const Cells&) const = default;
};

void PrintTo(const Cells& cells, std::ostream* os)
{
    for (int32_t value : cells.values) {
        *os << value << ' ';
    }
    *os << (cells.ranOut ? "(ran out)" : "");
}

// How the map's rows were read before: a tokenizer at commas, each token
// through stringToInt.
Cells byTokenizer(const std::u16string& line, int count)
{
    Cells cells;
    kolt::util::StringTokenizer tokens(kolt::KString(line), kolt::KString(u","));
    try {
        for (int i = 0; i < count; ++i) {
            cells.values.push_back(kolt::stringToInt(kolt::KString(tokens.nextToken())));
        }
    } catch (const kolt::excp::NoSuchElementException&) {
        cells.ranOut = true;
    }
    return cells;
}

Cells byCellRow(const std::u16string& line, int count)
{
    Cells cells;
    CellRow row(line);
    try {
        for (int i = 0; i < count; ++i) {
            cells.values.push_back(row.next());
        }
    } catch (const kolt::excp::NoSuchElementException&) {
        cells.ranOut = true;
    }
    return cells;
}

struct RowCase {
    std::u16string line;
    std::vector<int32_t> expected;  // every cell the row has
};

const RowCase kRows[] = {
    {u"1,2,3", {1, 2, 3}},
    {u"", {}},
    {u",,,", {}},
    {u",,1,,,2,", {1, 2}},
    {u"0", {0}},
    {u" 12,\t-3, +4 ,- 5", {12, -3, 4, 0}},
    {u"7x,x7,--1,+-2", {7, 0, 0, 0}},
    {u"2147483647,2147483648,-2147483648,-2147483649", {2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1}},
    {u"99999999999999999999,-99999999999999999999", {2147483647, -2147483647 - 1}},
    {u"12 34,5", {12, 5}},
    {u"\uFF11,1", {0, 1}},  // a full-width digit is no digit
    {std::u16string(u"4\0" u"5,6", 5), {4, 6}},  // a NUL ends the number, not the cell
    {u"1;2,3", {1, 3}},
    {u"-0,+0,-", {0, 0, 0}},
};

class CellRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(CellRowTest, ReadsTheNumbersTheTokenizerGave)
{
    const RowCase& row = GetParam();
    const int count = static_cast<int>(row.expected.size());
    // Exactly its cells, then one too many.
    EXPECT_EQ(byCellRow(row.line, count), (Cells{row.expected, false}));
    EXPECT_EQ(byCellRow(row.line, count + 1), (Cells{row.expected, true}));
    EXPECT_EQ(byCellRow(row.line, count + 1), byTokenizer(row.line, count + 1));
    EXPECT_EQ(byCellRow(row.line, count), byTokenizer(row.line, count));
}

INSTANTIATE_TEST_SUITE_P(Table, CellRowTest, ::testing::ValuesIn(kRows), morva::test::RowName{});

TEST(CellRowEndTest, ARowThatRanOutStaysOut)
{
    CellRow row(u"5");
    EXPECT_EQ(row.next(), 5);
    EXPECT_THROW(row.next(), kolt::excp::NoSuchElementException);
    EXPECT_THROW(row.next(), kolt::excp::NoSuchElementException);
}

}  // namespace
