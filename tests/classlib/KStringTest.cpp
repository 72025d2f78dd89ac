/*
 * Checks the UTF-16 string class and the two parsing functions beside it against fixed inputs and
 * results. Most cases sit at an edge: null pointers, positions at or past the end, numbers too
 * large for 32 bits, and replacements that produce new matches. Each test builds its own strings
 * and shares no state with the others.
 */
#include "classlib/excp/ArrayIndexOutOfBoundsException.h"
#include "classlib/excp/NumberFormatException.h"
#include "classlib/util/KByte.h"
#include "classlib/util/KString.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

using kolt::KString;

namespace {

TEST(KString, LongTextAppendsFormatsAndConvertsWithoutLoss)
{
    // 5000 characters, one "x" and the two of "-7" make 5003. Counting again through c_str shows
    // that no zero unit got into the middle and that the end is terminated.
    KString text(std::u16string(5000, u'あ'));
    text.append(u"x").append(-7);
    EXPECT_EQ(text.size(), 5003u);
    EXPECT_EQ(text.substring(4999), KString(u"あx-7"));
    EXPECT_EQ(std::u16string(text.c_str()).size(), 5003u);
}

TEST(KString, IntegersAreWrittenInDecimal)
{
    KString x(u"x");
    EXPECT_EQ(x.append(-7), KString(u"x-7"));
    KString zero;
    EXPECT_EQ(zero.assign(0), KString(u"0"));
    // The lowest int is written as a subtraction because 2147483648 does not fit an int. Negating
    // it overflows, so a conversion that only flips the sign would fail here.
    EXPECT_EQ(KString().assign(-2147483647 - 1), KString(u"-2147483648"));
}

TEST(KString, ConstructionForms)
{
    // The casts choose the overload; a bare nullptr would fit both pointer types.
    EXPECT_TRUE(KString(static_cast<const char16_t*>(nullptr)).empty());
    EXPECT_TRUE(KString(static_cast<const char*>(nullptr)).empty());
    EXPECT_EQ(KString("\x8e\x4f"), KString(u"三")) << "narrow strings are in the Japanese code page";
    const uint8_t raw[] = {0x41, 0x00, 0x00, 0x00, 0x42, 0x00};
    // The count is in code units, not bytes: 3 units are 6 bytes. The zero in the second unit ends
    // the text, so the "B" behind it is not taken.
    EXPECT_EQ(KString(3, raw), KString(u"A")) << "a record's text ends at code unit 0";
    const uint8_t kana[] = {0x42, 0x30};
    EXPECT_EQ(KString(1, kana), KString(u"あ"));
}

TEST(KString, SelfAssignmentKeepsTheText)
{
    KString text(u"same");
    const KString& alias = text;
    // Source and target are the same object. An assign that cleared itself before copying would
    // leave nothing to copy.
    text.assign(alias);
    EXPECT_EQ(text, KString(u"same"));
    text.assign(static_cast<const char16_t*>(nullptr));
    EXPECT_TRUE(text.empty());
}

struct ExtensionCase {
    const char16_t* path;
    const char* extension;
    bool expected;
};

class HasExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(HasExtension, ComparesThePartAfterTheLastDotCaseSensitively)
{
    EXPECT_EQ(KString(GetParam().path).hasExtension(GetParam().extension), GetParam().expected)
        << KString(GetParam().path).toUtf8();
}

// Only the last dot counts, so "a.txt.bak" is not a txt file. A path without a dot is compared as
// a whole, which makes "txt" match, and a trailing dot leaves nothing to compare.
INSTANTIATE_TEST_SUITE_P(Table, HasExtension,
                         ::testing::Values(ExtensionCase{u"data\\a.txt", "txt", true},
                                           ExtensionCase{u"data\\a.TXT", "txt", false},
                                           ExtensionCase{u"data\\a.txt.bak", "txt", false},
                                           ExtensionCase{u"txt", "txt", true},
                                           ExtensionCase{u"image\\logo.ksf", "ksf", true},
                                           ExtensionCase{u"image\\logo.", "ksf", false}),
                         morva::test::RowName());

TEST(KString, ReplaceAllRemovesEveryTab)
{
    EXPECT_EQ(KString(u"\ta\t\tb\t").replaceAll(u"\t", u""), KString(u"ab"));
}

TEST(KString, ReplaceAllReplacesWhatAReplacementForms)
{
    // The search repeats over its own result: "aab" becomes "ab", which matches again and becomes
    // "b".
    EXPECT_EQ(KString(u"aab").replaceAll(u"ab", u"b"), KString(u"b"));
}

TEST(KString, ReplaceAllWithTheTargetInsideTheReplacementMakesOnePass)
{
    // Here repeating would never end, since each "--" contains "-" again. Such a replacement is
    // applied to the original matches only.
    EXPECT_EQ(KString(u"a-b-c").replaceAll(u"-", u"--"), KString(u"a--b--c"));
}

TEST(KString, ReplaceFirstOfAMissingTextGivesAnEqualCopy)
{
    KString text(u"stage1");
    EXPECT_EQ(text.replaceFirst(u"x", u"y"), text);
    // Still starts from "stage1", because replaceFirst returns a new string and leaves the object
    // as it was.
    EXPECT_EQ(text.replaceFirst(u"1", u"EX1"), KString(u"stageEX1"));
}

TEST(KString, SearchAndSlices)
{
    KString text(u"data\\stage1.dat");
    EXPECT_EQ(text.indexOf(u"stage"), 5);
    EXPECT_EQ(text.indexOf(u"zzz"), -1);
    EXPECT_EQ(text.charAt(4), u'\\');
    // The second argument is a length and not an end position: 6 characters from index 5. A length
    // past the end is cut off instead of refused.
    EXPECT_EQ(text.substring(5, 6), KString(u"stage1"));
    EXPECT_EQ(text.substring(5, 100), KString(u"stage1.dat"));
    // A start equal to the size is allowed and gives an empty string, while charAt at the same
    // index throws, as there is no character to return.
    EXPECT_EQ(text.substring(static_cast<int>(text.size())), KString());
    EXPECT_THROW(text.charAt(static_cast<int>(text.size())), kolt::excp::ArrayIndexOutOfBoundsException);
    EXPECT_THROW(text.substring(-1), kolt::excp::ArrayIndexOutOfBoundsException);
    EXPECT_TRUE(text.equals(u"data\\stage1.dat"));
    EXPECT_FALSE(text.equals(KString(u"data\\stage2.dat")));
}

TEST(KString, LowerCaseMapsOnlyAsciiLetters)
{
    // The T in the last part is the full-width letter U+FF34. It has a lower-case form in Unicode
    // but must stay unchanged here.
    EXPECT_EQ(KString(u"Image\\ED\\Ｔrue").toLowerCase(), KString(u"image\\ed\\Ｔrue"));
}

TEST(KString, GetBytesIsLittleEndianUtf16)
{
    auto bytes = KString(u"Aあ").getBytes();
    ASSERT_EQ(bytes.size(), 4u);
    // "A" is U+0041 and gives 41 00; the kana is U+3042 and gives 42 30, low byte first.
    EXPECT_EQ(bytes[0].getValue(), 0x41);
    EXPECT_EQ(bytes[1].getValue(), 0x00);
    EXPECT_EQ(bytes[2].getValue(), 0x42);
    EXPECT_EQ(bytes[3].getValue(), 0x30);
}

struct IntCase {
    const char16_t* text;
    int32_t expected;
};

class StringToInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(StringToInt, ReadsLikeTheRunTimeWithSaturation)
{
    EXPECT_EQ(kolt::stringToInt(GetParam().text), GetParam().expected);
}

// Leading blanks, tabs and line breaks are skipped, then digits are read up to the first other
// character, so "\t\n 12 3" gives 12. Text without leading digits gives 0 and raises nothing.
// Values out of range stop at the nearest int limit. The wide space U+3000 does not count as
// blank.
INSTANTIATE_TEST_SUITE_P(Table, StringToInt,
                         ::testing::Values(IntCase{u" 42", 42}, IntCase{u"-5x", -5}, IntCase{u"abc", 0},
                                           IntCase{u"99999999999", 2147483647},
                                           IntCase{u"-99999999999", -2147483647 - 1},
                                           IntCase{u"-2147483648", -2147483647 - 1},
                                           IntCase{u"2147483647", 2147483647}, IntCase{u"+7", 7},
                                           IntCase{u"\t\n 12 3", 12}, IntCase{u"", 0}, IntCase{u"-", 0},
                                           IntCase{u"\u3000" u"5", 0}),
                         morva::test::RowName());

TEST(StringToBool, AcceptsOnlyExactLowerCaseWords)
{
    EXPECT_TRUE(kolt::stringToBool(u"true"));
    EXPECT_FALSE(kolt::stringToBool(u"false"));
    // Nothing is trimmed, folded or read as a number. Each rejected text is put at the end of the
    // message, so the caller can see what was wrong.
    for (const char16_t* bad : {u"True", u" true", u"1", u""}) {
        try {
            kolt::stringToBool(bad);
            ADD_FAILURE() << "no exception for " << KString(bad).toUtf8();
        } catch (const kolt::excp::NumberFormatException& e) {
            EXPECT_EQ(e.getMessage(), KString(u"文字列がbool値のフォーマットでありません。：") + bad);
        }
    }
}

}  // namespace
