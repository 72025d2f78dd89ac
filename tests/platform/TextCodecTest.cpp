/*
 * Pins the conversions between UTF-16 and two byte encodings, CP932 and UTF-8, and the
 * lower-casing of Latin letters. The strict CP932 functions return no value for input they cannot
 * convert, while the lenient decoder puts a substitute character in its place. The UTF-8 functions
 * return plain strings and write U+FFFD where the input is broken. Table entries run both ways, so
 * their bytes must be the very ones the encoder picks for the text.
 */
#include "platform/core/TextCodec.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Cp932Case {
    const char* name;
    std::string bytes;
    std::u16string text;
};

class Cp932RoundTrip : public ::testing::TestWithParam<Cp932Case> {};

TEST_P(Cp932RoundTrip, DecodesAndEncodesBack)
{
    const Cp932Case& c = GetParam();
    auto decoded = decodeCp932(c.bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, c.text);
    auto encoded = encodeCp932(c.text);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(*encoded, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp932RoundTrip,
    ::testing::Values(Cp932Case{"ascii", "data\\a.txt", u"data\\a.txt"},
                      Cp932Case{"backslash_and_tilde", "\x5c\x7e", u"\\~"},
                      Cp932Case{"nec_row_circled_one", "\x87\x40", u"\u2460"},
                      Cp932Case{"kanji", "\x8e\x4f\x82\xc2\x82\xcc\x8e\xb4", u"三つの雫"},
                      Cp932Case{"halfwidth_kana", "\xb1", u"\uff71"},
                      Cp932Case{"fullwidth_tilde", "\x81\x60", u"\uff5e"},
                      Cp932Case{"empty", "", u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cp932, InvalidBytesFailStrictly)
{
    EXPECT_FALSE(decodeCp932("ab\x81").has_value()) << "lead byte at the end";
    EXPECT_FALSE(decodeCp932("\x81\x20").has_value()) << "bad trail byte";
    EXPECT_FALSE(encodeCp932(u"\U0001F600").has_value()) << "no CP932 form";
}

TEST(Cp932, LenientDecodeReplacesBadBytes)
{
    // The literal is split because a hex escape swallows the hex digits after it, and b is one.
    EXPECT_EQ(decodeCp932Lenient("a\xa0" "b"), u"a\u30fbb");
    EXPECT_EQ(decodeCp932Lenient("ok"), u"ok");
}

TEST(Utf8, RoundTripsEveryPlane)
{
    const std::u16string text = u"a\u00e9\u96eb\U0001F600";
    EXPECT_EQ(toUtf8(text), "a\xc3\xa9\xe9\x9b\xab\xf0\x9f\x98\x80");
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
}

TEST(Utf8, BrokenInputBecomesReplacement)
{
    EXPECT_EQ(fromUtf8("a\xff" "b"), u"a\ufffdb");
    // A three-byte sequence cut off after two bytes gives one replacement, not two.
    EXPECT_EQ(fromUtf8("\xe9\x9b"), u"\ufffd");
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xD800))), "\xef\xbf\xbd");
}

TEST(AsciiCase, MapsOnlyLatinLetters)
{
    EXPECT_EQ(asciiLower(u"Image\\ED\\Ｎormal_Ä"), u"image\\ed\\Ｎormal_Ä");
}

}  // namespace
