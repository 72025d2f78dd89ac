/*
 * Checks the kolt::dxt::cmp components: how a meter keeps its range, how a selection group answers
 * button words, and how two-state items pick and queue their picture. The meter and group tests
 * need no device. The picture tests share a fixture that writes one 200 by 100 picture and holds a
 * DirectGraphics. There, draw() leaves commands in the sprite queue for the test to read, while
 * drawSprite() needs a pass opened with startSprite().
 */
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/cmp/ComponentFactory.h"
#include "classlib/dxt/cmp/MeterComponent.h"
#include "classlib/dxt/cmp/SelectComponent.h"
#include "classlib/dxt/cmp/SelectGroup.h"
#include "classlib/dxt/event/InputInterface.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "classlib/excp/IllegalArgumentException.h"
#include "tests/dxt/TextureFixture.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

using kolt::KString;
using kolt::dxt::DirectGraphics;
using kolt::dxt::cmp::ComponentFactory;
using kolt::dxt::cmp::MeterComponent;
using kolt::dxt::cmp::SelectComponent;
using kolt::dxt::cmp::SelectGroup;
using kolt::dxt::material::Texture;
using platform::gfx::Resource;
using namespace kolt::dxt::event;

namespace platform::gfx {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Rect.
// It makes a failed comparison show the four edges.
void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
}  // namespace platform::gfx

namespace {

// A named predicate for EXPECT_PRED2, which prints both rectangles on failure; a plain EXPECT_TRUE
// would only say false.
bool sameRect(const platform::gfx::Rect& a, const platform::gfx::Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The drawing overrides are empty because the meter tests look only at the value and range kept by
// the base class.
class Gauge : public MeterComponent {
public:
    Gauge(int maximum, int value) : MeterComponent(maximum, value) {}
    void draw(DirectGraphics*) override {}
    void drawSprite(DirectGraphics*) override {}
};

struct MeterCase {
    const char* name;
    // The row lists value before maximum, while the Gauge constructor takes maximum first;
    // swapping them still compiles, as both are int.
    int value;
    int maximum;
    const char16_t* message;  // null: accepted
};

class MeterRanges : public ::testing::TestWithParam<MeterCase> {};

TEST_P(MeterRanges, AreCheckedOnInitialize)
{
    const MeterCase& c = GetParam();
    // An accepted row has no catch, so a constructor that throws fails the test by itself. The
    // minimum is not passed in and is expected to be 0.
    if (c.message == nullptr) {
        Gauge gauge(c.maximum, c.value);
        EXPECT_EQ(gauge.getValue(), c.value);
        EXPECT_EQ(gauge.getMaximum(), c.maximum);
        EXPECT_EQ(gauge.getMinimum(), 0);
        return;
    }
    // A try block instead of EXPECT_THROW gives access to the message, which tells a bad range
    // from a bad initial value. FAIL() returns from the test, so it is reached only when nothing
    // was thrown.
    try {
        Gauge gauge(c.maximum, c.value);
        FAIL() << "accepted";
    } catch (const kolt::excp::IllegalArgumentException& e) {
        EXPECT_EQ(e.getMessage(), KString(c.message));
    }
}

// With a maximum of 0 the range error comes first: value 5 is also too large, yet the message is
// the one about 0 to 0. Both ends count as inside the range, so 0 and 10 are accepted for a
// maximum of 10 while -1 and 11 are refused.
INSTANTIATE_TEST_SUITE_P(
    Table, MeterRanges,
    ::testing::Values(
        MeterCase{"value_above_maximum_0", 5, 0, u"MeterComponent::initialize()###最小値と最大値の範囲が不正です。：0～0"},
        MeterCase{"zero_maximum", 0, 0, u"MeterComponent::initialize()###最小値と最大値の範囲が不正です。：0～0"},
        MeterCase{"value_above_maximum", 11, 10,
                  u"MeterComponent::initialize()###初期値の設定が不正です。：0～10：初期値 = 11"},
        MeterCase{"negative_value", -1, 10,
                  u"MeterComponent::initialize()###初期値の設定が不正です。：0～10：初期値 = -1"},
        MeterCase{"empty", 0, 10, nullptr}, MeterCase{"full", 10, 10, nullptr}),
    morva::test::RowName());

// Steps that overshoot stop at the limit: 4 + 20 gives 10, not 24, and 10 - 25 gives 0, not -15.
TEST(Meter, StaysWithinItsRange)
{
    Gauge gauge(10, 4);
    gauge.increase(20);
    EXPECT_EQ(gauge.getValue(), 10);
    EXPECT_TRUE(gauge.isFull());
    gauge.decrease(25);
    EXPECT_EQ(gauge.getValue(), 0);
    EXPECT_FALSE(gauge.isFull());
}

// Items only for their selected flags; no pictures needed.
std::unique_ptr<SelectGroup> groupOf(int count, bool vertical)
{
    auto group = std::make_unique<SelectGroup>(vertical);
    for (int i = 0; i < count; ++i) {
        group->add(std::make_unique<SelectComponent>());
    }
    // Puts the group in a known state, so the expected indices in the tables count from item 0.
    group->setSelected(0);
    return group;
}

// Reads the flags in index order, so that a whole group can be compared with one vector.
std::vector<bool> selectedFlags(const SelectGroup& group)
{
    std::vector<bool> flags;
    for (int i = 0; i < group.size(); ++i) {
        flags.push_back(group.get(i)->isSelected());
    }
    return flags;
}

// Button words frame by frame, and the index and decide answer after each.
struct GroupCase {
    const char* name;
    bool vertical;
    // The three vectors run in step, one entry per frame, and must have the same length: the test
    // appends one index and one answer for each word.
    std::vector<int> words;
    std::vector<int> indices;
    std::vector<bool> decided;
};

class GroupSteps : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupSteps, MoveOncePerPressAndWrap)
{
    const GroupCase& c = GetParam();
    auto group = groupOf(4, c.vertical);
    std::vector<int> indices;
    std::vector<bool> decided;
    for (int word : c.words) {
        // update() has to run before getIndex(), because the expected index is the one after the
        // frame's word was handled.
        decided.push_back(group->update(word));
        indices.push_back(group->getIndex());
        // Exactly one item may be flagged, the one at the current index. Checking this in each
        // frame catches an old item that stays selected after a move.
        std::vector<bool> expected(4, false);
        expected[group->getIndex()] = true;
        EXPECT_EQ(selectedFlags(*group), expected);
    }
    EXPECT_EQ(indices, c.indices);
    EXPECT_EQ(decided, c.decided);
}

// Button words are bit masks: L | A stands for both held in the same frame, and 0 for everything
// released.
constexpr int D = BUTTON_DOWN;
constexpr int U = BUTTON_UP;
constexpr int L = BUTTON_LEFT;
constexpr int R = BUTTON_RIGHT;
constexpr int A = BUTTON_FIRST_ACTION;

// A button acts in the frame it goes down, and a 0 releases it for the next press. Down four times
// with releases goes 1, 2, 3 and back to 0, but held for four frames it stays at 1. In the last
// horizontal frame, L | A, left is still held and does not move, while the new A decides.
// std::vector<bool>(7) is seven times false.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupSteps,
    ::testing::Values(
        GroupCase{"down_wraps_from_last", true, {D, 0, D, 0, D, 0, D}, {1, 1, 2, 2, 3, 3, 0}, std::vector<bool>(7)},
        GroupCase{"up_wraps_from_first", true, {U}, {3}, {false}},
        GroupCase{"holding_down_moves_once", true, {D, D, D, D}, {1, 1, 1, 1}, std::vector<bool>(4)},
        GroupCase{"horizontal_ignores_up_and_down", false, {U, 0, D, R, 0, L, L | A}, {0, 0, 0, 1, 1, 0, 0},
                  {false, false, false, false, false, false, true}},
        GroupCase{"decide_once_per_press", true, {A, A, A, 0, A}, {0, 0, 0, 0, 0}, {true, false, false, false, true}},
        GroupCase{"other_buttons_do_not_decide", true, {A << 1, A << 2}, {0, 0}, {false, false}}),
    morva::test::RowName());

// Once another decide button is set, the default one no longer decides. Stepping wraps as the
// buttons do: previous() goes from 0 to 2, then two calls of next() go through 0 to 1. setIndex()
// moves the selected flag along with the index.
TEST(Group, DecidesWithItsOwnButtonAndStepsByCall)
{
    auto group = groupOf(3, true);
    group->setDecideButton(A << 3);
    EXPECT_FALSE(group->update(A));
    EXPECT_TRUE(group->update(A << 3));
    group->previous();
    EXPECT_EQ(group->getIndex(), 2);
    group->next();
    group->next();
    EXPECT_EQ(group->getIndex(), 1);
    group->setIndex(2);
    EXPECT_EQ(selectedFlags(*group), (std::vector<bool>{false, false, true}));
}

// Two-state pictures on the headless device.
class Components : public morva::test::TextureFixture {
protected:
    Components() : graphics(device())
    {
        // The cell sizes and rectangles expected below derive from this size.
        writePicture("item.kte", morva::test::gradient(200, 100));
    }

    // Reads the picture anew on each call, and the component returned outlives the temporary
    // factory.
    std::unique_ptr<SelectComponent> item(bool vertical)
    {
        return ComponentFactory(device()).createSelectComponent(KString(u"item.kte"), vertical);
    }

    DirectGraphics graphics;
};

struct SplitCase {
    const char* name;
    bool vertical;
    int cellWidth;
    int cellHeight;
    platform::gfx::Rect normal;
    platform::gfx::Rect selected;
};

// The fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SelectSplits : public Components, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SelectSplits, ShowOneHalfEach)
{
    const SplitCase& c = GetParam();
    auto component = item(c.vertical);
    EXPECT_EQ(component->getWidth(), c.cellWidth);
    EXPECT_EQ(component->getHeight(), c.cellHeight);
    EXPECT_EQ(component->getTexture()->getCellWidth(), c.cellWidth);
    EXPECT_EQ(component->getTexture()->getCellHeight(), c.cellHeight);
    EXPECT_PRED2(sameRect, component->getTexture()->getCellRect(), c.normal);
    EXPECT_PRED2(sameRect, component->getSelectTexture()->getCellRect(), c.selected);
    EXPECT_TRUE(component->getOwnsTexture());
    EXPECT_TRUE(component->getOwnsSelectTexture());
    EXPECT_FALSE(component->isSelected());

    // One draw in each state queues two commands, the normal picture and then the selected one.
    // The centre is half a cell, so a 200 by 50 cell gives 100 and 25.
    component->setLocation(30, 40);
    component->draw(&graphics);
    component->setSelected(true);
    component->draw(&graphics);
    ASSERT_EQ(graphics.getSpriteQueue().size(), 2u);
    EXPECT_EQ(graphics.getSpriteQueue()[0].texture, component->getTexture());
    EXPECT_EQ(graphics.getSpriteQueue()[1].texture, component->getSelectTexture());
    EXPECT_EQ(graphics.getSpriteQueue()[1].x, 30);
    EXPECT_EQ(graphics.getSpriteQueue()[1].y, 40);
    EXPECT_EQ(graphics.getSpriteQueue()[1].centerX, c.cellWidth / 2);
    EXPECT_EQ(graphics.getSpriteQueue()[1].centerY, c.cellHeight / 2);
    // Empties the queue while the component, which owns the queued textures, still exists.
    graphics.flushSpriteQueue();
}

// A vertical picture is cut into upper and lower halves, 100 / 2 = 50 rows each; a horizontal one
// into left and right halves, 200 / 2 = 100 columns each. The first half is the normal picture.
INSTANTIATE_TEST_SUITE_P(Table, SelectSplits,
                         ::testing::Values(SplitCase{"vertical", true, 200, 50, {0, 0, 200, 50}, {0, 50, 200, 100}},
                                           SplitCase{"horizontal", false, 100, 100, {0, 0, 100, 100},
                                                     {100, 0, 200, 100}}),
                         morva::test::RowName());

TEST_F(Components, ASelectedItemWithoutItsPictureDrawsNothing)
{
    // The normal picture is present, but a selected item does not fall back to it. getAlpha()
    // answers -1 in this state.
    SelectComponent component;
    Texture normal;
    normal.create(device(), 4, 4, 0xFFFFFFFFu);
    component.setTexture(&normal);
    component.setSelected(true);
    component.draw(&graphics);
    EXPECT_TRUE(graphics.getSpriteQueue().empty());
    EXPECT_EQ(component.getAlpha(), -1);
}

TEST_F(Components, AnInvisibleItemDrawsNothing)
{
    auto component = item(true);
    component->setComponentVisible(false);
    component->draw(&graphics);
    EXPECT_TRUE(graphics.getSpriteQueue().empty());
}

TEST_F(Components, GivenTexturesOutliveTheComponentAndReadOnesDoNot)
{
    // Counts are compared with this starting value, so textures that already exist do not matter.
    const int before = live(Resource::Texture);
    Texture normal;
    Texture selected;
    normal.create(device(), 8, 6, 0xFF00FF00u);
    selected.create(device(), 8, 6, 0xFFFF0000u);
    {
        // The inner scope ends the component's life before the textures are checked. Textures
        // given by pointer are not owned and must survive it.
        SelectComponent component;
        component.setTexture(&normal);
        component.setSelectTexture(&selected);
        EXPECT_FALSE(component.getOwnsTexture());
        EXPECT_EQ(component.getWidth(), 8);
        EXPECT_EQ(component.getHeight(), 6);
    }
    EXPECT_NE(normal.getTexture(), nullptr);
    EXPECT_NE(selected.getTexture(), nullptr);
    EXPECT_EQ(live(Resource::Texture), before + 2);
    {
        auto component = item(true);
        // Two more than the given pair, as an item read from a picture owns a texture for each
        // state. Both are gone when the scope ends.
        EXPECT_EQ(live(Resource::Texture), before + 4);
    }
    EXPECT_EQ(live(Resource::Texture), before + 2);
}

TEST_F(Components, AlphaReachesBothPicturesClamped)
{
    auto component = item(true);
    // Out-of-range values go to the nearest limit, 300 to 255 and -4 to 0.
    component->setAlpha(300);
    EXPECT_EQ(component->getTexture()->getAlpha(), 255);
    EXPECT_EQ(component->getSelectTexture()->getAlpha(), 255);
    component->setAlpha(-4);
    EXPECT_EQ(component->getAlpha(), 0);
    EXPECT_EQ(component->getTexture()->getAlpha(), 0);
}

TEST_F(Components, AFailedReadKeepsWhatWasShown)
{
    auto component = item(true);
    Texture* shown = component->getTexture();
    EXPECT_THROW(component->readSelectTexture(device(), KString(u"missing.kte"), true),
                 kolt::excp::FileNotFoundException);
    EXPECT_EQ(component->getTexture(), shown);
    // One row cannot be split into two stacked halves. The file exists, so the failure comes later
    // than for the missing one, and the old picture must still stay, with its height of 50.
    writePicture("thin.kte", morva::test::gradient(10, 1));
    EXPECT_THROW(component->readSelectTexture(device(), KString(u"thin.kte"), true), kolt::excp::IOException);
    EXPECT_EQ(component->getTexture(), shown);
    EXPECT_EQ(component->getHeight(), 50);
}

TEST_F(Components, APictureComponentReadsAndRendersText)
{
    kolt::dxt::cmp::TextureComponent component;
    EXPECT_EQ(component.getAlpha(), -1);
    try {
        component.read(device(), KString(u"missing.kte"));
        FAIL() << "read a missing file";
    } catch (const kolt::excp::FileNotFoundException& e) {
        // Compares with a freshly built exception for the same path, so the wording is not
        // repeated here.
        EXPECT_EQ(e.getMessage(), kolt::excp::FileNotFoundException(KString(u"missing.kte")).getMessage());
    }
    component.read(device(), KString(u"item.kte"));
    EXPECT_EQ(component.getWidth(), 200);
    EXPECT_EQ(component.getHeight(), 100);
    component.setAlpha(128);
    EXPECT_EQ(component.getAlpha(), 128);

    component.setForeground(kolt::KColor(255, 255, 255, 255));
    // The rendered text takes the place of the picture read before. Its width depends on the font,
    // so it is compared with the texture and not with a fixed number.
    component.setString(device(), KString(u"Button-1"));
    ASSERT_NE(component.getTexture(), nullptr);
    EXPECT_TRUE(component.getOwnsTexture());
    EXPECT_EQ(component.getWidth(), component.getTexture()->getWidth());
    EXPECT_GT(component.getWidth(), 0);

    graphics.startSprite();
    component.setLocation(5, 6);
    component.drawSprite(&graphics);
    graphics.endSprite();
    EXPECT_EQ(backend().spriteDraws().size(), 1u);
}

}  // namespace
