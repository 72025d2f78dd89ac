/*
 * Checks the string tokenizer, the pointer list, the queue and the helper that empties a map of
 * pointers. Reading or removing where nothing is left raises an exception in the tokenizer, list
 * and queue rather than returning a special value. The list and the map hold plain pointers, and
 * their elements are deleted only by an explicit deleteAll or deleteMapValues, which the tests
 * count through Counted's destructor.
 */
#include "classlib/excp/ArrayIndexOutOfBoundsException.h"
#include "classlib/excp/EmptyException.h"
#include "classlib/excp/NoSuchElementException.h"
#include "classlib/util/ArrayList.h"
#include "classlib/util/MapValues.h"
#include "classlib/util/Queue.h"
#include "classlib/util/StringTokenizer.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using kolt::KString;
using kolt::util::ArrayList;
using kolt::util::Queue;
using kolt::util::StringTokenizer;

namespace {

// Takes tokens until the exception ends the loop. It does not ask hasMoreTokens, so the cutting is
// tested apart from that method. The tokenizer is used up afterwards.
std::vector<std::u16string> tokens(StringTokenizer& tokenizer)
{
    std::vector<std::u16string> out;
    try {
        for (;;) {
            out.emplace_back(tokenizer.nextToken());
        }
    } catch (const kolt::excp::NoSuchElementException&) {
    }
    return out;
}

// The separators are a set of single characters, not one string. In the first row the opening
// bracket is skipped, SCREEN is cut, the run of bracket, space, equals sign and space counts as
// one cut, and 0 remains. Runs at either end give no empty tokens.
struct TokenCase {
    const char16_t* text;
    const char16_t* separators;
    std::vector<std::u16string> expected;
};

class Tokenizer : public ::testing::TestWithParam<TokenCase> {};

TEST_P(Tokenizer, CutsAtRunsOfSeparators)
{
    StringTokenizer tokenizer(GetParam().text, GetParam().separators);
    EXPECT_EQ(tokens(tokenizer), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Tokenizer,
    ::testing::Values(TokenCase{u"[SCREEN] = 0", u"[], =", {u"SCREEN", u"0"}},
                      TokenCase{u",,a,,b,,", u",", {u"a", u"b"}},
                      TokenCase{u",,,", u",", {}},
                      TokenCase{u"", u",", {}},
                      TokenCase{u"one", u",", {u"one"}},
                      TokenCase{u"bg\tstage1.kte", u" \t", {u"bg", u"stage1.kte"}}),
                         morva::test::RowName());

// Text made only of separators must already answer false on the first question, so hasMoreTokens
// has to look past separators and not just at the end of the text.
TEST_P(Tokenizer, HasMoreTokensExactlyWhileOneIsLeft)
{
    StringTokenizer tokenizer(GetParam().text, GetParam().separators);
    for (const std::u16string& token : GetParam().expected) {
        ASSERT_TRUE(tokenizer.hasMoreTokens());
        EXPECT_TRUE(tokenizer.hasMoreTokens());  // asking takes nothing
        EXPECT_EQ(std::u16string(tokenizer.nextToken()), token);
    }
    EXPECT_FALSE(tokenizer.hasMoreTokens());
    EXPECT_THROW(tokenizer.nextToken(), kolt::excp::NoSuchElementException);
    EXPECT_FALSE(tokenizer.hasMoreTokens());
}

TEST(Tokenizer, PastTheLastTokenRaisesEveryTime)
{
    StringTokenizer tokenizer(u"a", u",");
    EXPECT_EQ(std::u16string(tokenizer.nextToken()), u"a");
    EXPECT_THROW(tokenizer.nextToken(), kolt::excp::NoSuchElementException);
    EXPECT_THROW(tokenizer.nextToken(), kolt::excp::NoSuchElementException);
}

// Both pointers are read only after the second call, so a tokenizer that reused one buffer for
// every token would fail.
TEST(Tokenizer, TokensStayValidWhileTheTokenizerLives)
{
    StringTokenizer tokenizer(u"alpha beta", u" ");
    const char16_t* first = tokenizer.nextToken();
    const char16_t* second = tokenizer.nextToken();
    EXPECT_EQ(std::u16string(first), u"alpha");
    EXPECT_EQ(std::u16string(second), u"beta");
}

// Taking turns would mix up the two texts if the place were kept in shared state, as with strtok.
TEST(Tokenizer, InterleavedTokenizersKeepTheirOwnPlaces)
{
    StringTokenizer a(u"1 2 3", u" ");
    StringTokenizer b(u"x,y,z", u",");
    std::u16string seen;
    for (int i = 0; i < 3; ++i) {
        seen += a.nextToken();
        seen += b.nextToken();
    }
    EXPECT_EQ(seen, u"1x2y3z");
}

// Adds one to the caller's counter when it is destroyed. It holds a reference, so the counter must
// outlive the object.
struct Counted {
    explicit Counted(int& deaths) : deaths_(deaths) {}
    virtual ~Counted() { ++deaths_; }
    int& deaths_;
};

// The elements are addresses of local variables, so the list must not delete what it removes or
// still holds. Negative indices and indices at or past the size have separate messages; 3 is
// refused in a list of three. The failed calls must leave the size at 3.
TEST(ArrayListTest, RemoveRejectsBadIndicesAndKeepsTheList)
{
    ArrayList<int> list;
    int a = 1, b = 2, c = 3;
    try {
        list.remove(0);
        FAIL();
    } catch (const kolt::excp::ArrayIndexOutOfBoundsException& e) {
        EXPECT_EQ(e.getMessage(),
                  KString(u"ArrayList::remove(int)###リストのサイズより大きい数値が指定されました(size, index) = (0, 0)"));
    }
    list.add(&a);
    list.add(&b);
    list.add(&c);
    try {
        list.remove(-1);
        FAIL();
    } catch (const kolt::excp::ArrayIndexOutOfBoundsException& e) {
        EXPECT_EQ(e.getMessage(), KString(u"ArrayList::remove(int)###負の数が指定されました。:-1"));
    }
    try {
        list.remove(3);
        FAIL();
    } catch (const kolt::excp::ArrayIndexOutOfBoundsException& e) {
        EXPECT_EQ(e.getMessage(),
                  KString(u"ArrayList::remove(int)###リストのサイズより大きい数値が指定されました(size, index) = (3, 3)"));
    }
    EXPECT_EQ(list.size(), 3);
    EXPECT_EQ(list.remove(1), &b);
    EXPECT_EQ(list.get(1), &c) << "later elements move up";
    EXPECT_THROW(list.get(2), kolt::excp::ArrayIndexOutOfBoundsException);
}

// The call on the empty list must do nothing. Afterwards the size is 0 as well, so no deleted
// pointer stays reachable.
TEST(ArrayListTest, DeleteAllDeletesEveryElement)
{
    int deaths = 0;
    ArrayList<Counted> list;
    list.deleteAll();
    EXPECT_EQ(list.size(), 0);
    for (int i = 0; i < 4; ++i) {
        list.add(new Counted(deaths));
    }
    list.deleteAll();
    EXPECT_EQ(deaths, 4);
    EXPECT_EQ(list.size(), 0);
}

TEST(QueueTest, FirstInFirstOut)
{
    Queue<const char*> queue;
    EXPECT_THROW(queue.pop(), kolt::excp::EmptyException);
    EXPECT_TRUE(queue.empty());
    queue.push("A");
    queue.push("B");
    queue.push("C");
    EXPECT_EQ(std::string(queue.pop()), "A");
    EXPECT_EQ(std::string(queue.pop()), "B");
    EXPECT_EQ(std::string(queue.pop()), "C");
    // Popping past the end must leave the size at 0 and not count below it.
    EXPECT_THROW(queue.pop(), kolt::excp::EmptyException);
    EXPECT_EQ(queue.size(), 0);
}

// With room for two, pushing 3 drops 1, the oldest, instead of refusing the new element. The pop
// then gives 2, and clear removes the 3 that is left.
TEST(QueueTest, ABoundedQueueDropsItsFront)
{
    Queue<int> queue(2);
    queue.push(1);
    queue.push(2);
    queue.push(3);
    EXPECT_EQ(queue.size(), 2);
    EXPECT_EQ(queue.pop(), 2);
    queue.clear();
    EXPECT_TRUE(queue.empty());
}

// The map must be emptied along with the deletion, or its entries would keep pointing at destroyed
// objects.
TEST(MapValues, DeletesEveryValueAndEmptiesTheMap)
{
    int deaths = 0;
    std::map<KString, Counted*> map;
    map[u"a"] = new Counted(deaths);
    map[u"b"] = new Counted(deaths);
    kolt::util::deleteMapValues(map);
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(map.empty());
}

}  // namespace
