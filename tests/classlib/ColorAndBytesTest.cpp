/*
 * Checks the packed colour and the byte buffer. A KColor holds its four components in one 32-bit
 * value with alpha in the top byte, then red, green and blue, and setColor either accepts all four
 * or throws and leaves the value as it was. Bytes copies what it is given, so neither the source
 * array nor a copied Bytes shares memory with it.
 */
#include "classlib/excp/IllegalArgumentException.h"
#include "classlib/util/Bytes.h"
#include "classlib/util/KColor.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

using kolt::KColor;
using kolt::KString;

namespace {

TEST(KColor, PackedFormRoundTrips)
{
    KColor black(0xFF000000u);
    EXPECT_EQ(black.getRed(), 0);
    EXPECT_EQ(black.getGreen(), 0);
    EXPECT_EQ(black.getBlue(), 0);
    EXPECT_EQ(black.getAlpha(), 255);
    EXPECT_EQ(black.getARGB(), 0xFF000000u);
    // 0x80 has its top bit set and would read as -128 if the byte were signed.
    KColor half(0x80123456u);
    EXPECT_EQ(half.getAlpha(), 128) << "alpha bytes are unsigned";
    EXPECT_EQ(half.getRed(), 0x12);
    EXPECT_EQ(half.getARGB(), 0x80123456u);
    EXPECT_EQ(KColor().getARGB(), 0u);
}

// Components with at least one outside 0 to 255, and the message for the first bad one in the
// order red, green, blue, alpha. The row -1, 300 names red although green is wrong too.
struct BadComponent {
    int red, green, blue, alpha;
    const char16_t* message;
};

class KColorSetColor : public ::testing::TestWithParam<BadComponent> {};

TEST_P(KColorSetColor, FirstBadComponentRaisesAndNothingChanges)
{
    const BadComponent& c = GetParam();
    KColor color(0x11223344u);
    try {
        color.setColor(c.red, c.green, c.blue, c.alpha);
        FAIL() << "no exception";
    } catch (const kolt::excp::IllegalArgumentException& e) {
        EXPECT_EQ(e.getMessage(), KString(c.message));
    }
    // A setColor that stored components as it checked them would fail here in the rows where a
    // later component is bad.
    EXPECT_EQ(color.getARGB(), 0x11223344u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KColorSetColor,
    ::testing::Values(BadComponent{256, 0, 0, 0, u"KColor::setColor()###赤成分が0～255の値でありません。"},
                      BadComponent{-1, 300, 0, 0, u"KColor::setColor()###赤成分が0～255の値でありません。"},
                      BadComponent{0, -1, 0, 0, u"KColor::setColor()###緑成分が0～255の値でありません。"},
                      BadComponent{0, 0, 256, -5, u"KColor::setColor()###青成分が0～255の値でありません。"},
                      BadComponent{0, 0, 0, 256, u"KColor::setColor()###α成分が0～255の値でありません。"}),
                         morva::test::RowName());

TEST(Bytes, SetCopiesAndReplaces)
{
    const uint8_t first[] = {1, 2, 3};
    kolt::Bytes bytes;
    EXPECT_EQ(bytes.getSize(), 0);
    EXPECT_EQ(bytes.getData(), nullptr);
    bytes.set(first, 3);
    ASSERT_EQ(bytes.getSize(), 3);
    EXPECT_EQ(bytes.getData()[2], 3);
    kolt::Bytes copy(bytes);
    const uint8_t second[] = {9};
    bytes.set(second, 1);
    EXPECT_EQ(bytes.getSize(), 1);
    EXPECT_EQ(copy.getSize(), 3) << "a copy owns its own bytes";
    EXPECT_EQ(copy.getData()[0], 1);
    // Setting no bytes drops the buffer, so the data pointer is null again, as in a new object.
    bytes.set(nullptr, 0);
    EXPECT_EQ(bytes.getData(), nullptr);
}

}  // namespace
