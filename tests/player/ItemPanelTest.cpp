/*
 * Checks the pause menu's item panel, TmpItemArea, from loading its pictures through ownership and
 * cursor movement to the pixels it draws. The tests write small one-colour pictures, create the
 * panel on the fixture's device, set flags in a PlayerData record, hand that record over with
 * setOwned, and then select, navigate or draw. The order matters: create reads the pictures, and
 * setOwned drops the selection. An index from 0 to 15 ties the parts together: the flag in kOwned,
 * the names in kNames and kExplanations, the colours and the panel's item.
 */
#include "classlib/excp/FileNotFoundException.h"
#include "player/pause/ExplanationItem.h"
#include "player/pause/TmpItemArea.h"
#include "records/data/PlayerData.h"
#include "tests/player/HudFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using morva::action::cmp::pause::ExplanationItem;
using morva::action::cmp::pause::ItemArea;
using morva::action::cmp::pause::TmpItemArea;
using morva::action::data::PlayerData;

namespace {

constexpr const char* kGolden = MORVA_TESTS_DIR "/player/golden/item_panel.png";
constexpr uint64_t kGoldenHash = 0xd814100b96757785ull;

// The flags of the progress record in panel order.
bool PlayerData::*const kOwned[TmpItemArea::ITEM_COUNT] = {
    &PlayerData::RuziSkillN,  &PlayerData::RuziSkillF,  &PlayerData::RuziSkillU,  &PlayerData::RuziSkillD,
    &PlayerData::RuziSkillJN, &PlayerData::RuziSkillJF, &PlayerData::RuziSkillJU, &PlayerData::RuziSkillJD,
    &PlayerData::WindAmulet,  &PlayerData::WaterAmulet, &PlayerData::EarthAmulet, &PlayerData::FireAmulet,
    &PlayerData::AngelAmulet, &PlayerData::Kakera1,     &PlayerData::Kakera2,     &PlayerData::Kakera3,
};

// Entry i has to name the icon shown for the flag kOwned[i]. The picture written under it carries
// colour i, so two swapped entries show up as a wrong pixel in
// EachOwnedItemShowsItsIconAndExplanation.
const char* const kNames[TmpItemArea::ITEM_COUNT] = {
    "menu_makimono_renge", "menu_makimono_kyokuge", "menu_makimono_huuge", "menu_makimono_souge",
    "menu_makimono_tenge", "menu_makimono_ange",    "menu_makimono_gekka", "menu_makimono_dange",
    "menu_amulet_wind",    "menu_amulet_water",     "menu_amulet_earth",   "menu_amulet_fire",
    "menu_amulet_angel",   "menu_kakera1",          "menu_kakera2",        "menu_kakera3",
};
const char* const kExplanations[TmpItemArea::ITEM_COUNT] = {
    "explanation_sho_renge",    "explanation_sho_kyokuge",  "explanation_sho_huuge",   "explanation_sho_souge",
    "explanation_sho_tenge",    "explanation_sho_ange",     "explanation_sho_gekka",   "explanation_sho_dange",
    "explanation_amulet_wind",  "explanation_amulet_water", "explanation_amulet_earth", "explanation_amulet_fire",
    "explanation_amulet_angel", "explanation_kakera1",      "explanation_kakera2",     "explanation_kakera3",
};

constexpr int kIcon = 48;

// The red byte alone tells the three kinds of picture apart: 40 to 190 here, 200 for a selected
// icon and 30 for an explanation. Within a kind the index changes another amount, so a pixel
// identifies both kind and item. For i = 2 the red is 60, giving 0xFF3C3C5A.
uint32_t normalColour(int i) { return 0xFF000000u | static_cast<uint32_t>(40 + 10 * i) << 16 | 0x3C5A; }
// The green byte carries the index: i = 15 gives 100 + 120 = 220, still within a byte, so nothing
// spills into the red.
uint32_t selectedColour(int i) { return 0xFFC80028u | static_cast<uint32_t>(100 + 8 * i) << 8; }
// Green rises and blue falls with the index: i = 0 gives 0xFF1E78C8, and at i = 15 they are 240
// and 125, both still within a byte.
uint32_t explanationColour(int i) { return 0xFF1E0000u | static_cast<uint32_t>(120 + 8 * i) << 8 | (200 - 5 * i); }

// Two cells side by side: the icon as it rests, and as it is selected.
platform::gfx::Image iconPicture(int i)
{
    // The whole picture starts in the resting colour; the loops then repaint only the right cell,
    // x from 48 to 95.
    platform::gfx::Image image(2 * kIcon, kIcon, normalColour(i));
    for (int y = 0; y < kIcon; ++y) {
        for (int x = kIcon; x < 2 * kIcon; ++x) {
            image.at(x, y) = selectedColour(i);
        }
    }
    return image;
}

class ItemPanelTest : public morva::test::HudFixture {
protected:
    // Writes an icon and an explanation for each of the sixteen items. It must run before create,
    // which throws when a picture is missing.
    void writeItemPictures()
    {
        for (int i = 0; i < TmpItemArea::ITEM_COUNT; ++i) {
            writePicture(std::string("image\\action\\item\\") + kNames[i] + ".kte", iconPicture(i));
            writePicture(std::string("image\\action\\item\\") + kExplanations[i] + ".kte",
                         morva::test::block(200, 60, explanationColour(i)));
        }
    }
    // The panel read once for the fixture's test.
    TmpItemArea& createdPanel()
    {
        writeItemPictures();
        panel.create(device.get());
        return panel;
    }
    // Makes exactly the listed items owned and passes the record to the panel. The flags are
    // cleared first so that repeated calls in one test do not add up. Indices must lie in 0 to 15,
    // as they go straight into kOwned.
    void own(std::initializer_list<int> indices)
    {
        for (int i = 0; i < TmpItemArea::ITEM_COUNT; ++i) {
            progress.*kOwned[i] = false;
        }
        for (int i : indices) {
            progress.*kOwned[i] = true;
        }
        panel.setOwned(&progress);
    }
    // Finds the selected item by comparing pointers with the panel's items, and answers -1 when
    // none matches.
    int selectedIndex() const
    {
        for (int i = 0; i < TmpItemArea::ITEM_COUNT; ++i) {
            if (panel.getSelected() == panel.getItem(i)) {
                return i;
            }
        }
        return -1;
    }
    // Counts the flags held by the items themselves rather than asking the panel. A move that
    // forgot to unselect the icon it left would give 2 here while selectedIndex still looked
    // right.
    int selectedFlags() const
    {
        int count = 0;
        for (int i = 0; i < TmpItemArea::ITEM_COUNT; ++i) {
            count += panel.getItem(i)->isSelected() ? 1 : 0;
        }
        return count;
    }

    // The panel is given this record's address. Declared before the panel, the record is destroyed
    // after it.
    PlayerData progress;
    TmpItemArea panel;
};

TEST_F(ItemPanelTest, TheIconsLieInTwoRowsOfEightAboutTheCentre)
{
    createdPanel();
    ASSERT_EQ(panel.getItems().size(), 16u);
    for (int i = 0; i < TmpItemArea::ITEM_COUNT; ++i) {
        const ExplanationItem* item = panel.getItems()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(item, panel.getItem(i));
        // The ids run on without a gap, from 0x23001 for the first scroll to 0x23010 for the last
        // item.
        EXPECT_EQ(item->getId(), 0x23001 + i);
        // Columns are 64 apart, so x runs from 176 to 624, evenly about 400. Item 9 is in column 1
        // of the second row: x = 240, y = 235.
        EXPECT_EQ(item->getX(), 400 - 224 + 64 * (i % 8));
        EXPECT_EQ(item->getY(), i < 8 ? 175 : 235);
        EXPECT_EQ(item->getWidth(), kIcon);
        EXPECT_EQ(item->getHeight(), kIcon);
        EXPECT_EQ(item->getExplanationX(), 120);
        EXPECT_EQ(item->getExplanationY(), 310);
        // No record has been handed over yet, so nothing may show.
        EXPECT_FALSE(item->isVisibleComponent());
    }
    // Created again (a new device), the list stays sixteen long.
    panel.create(device.get());
    EXPECT_EQ(panel.getItems().size(), 16u);
}

// No picture is written here, so create fails on the first icon it reads, and the message has to
// carry that file's name.
TEST_F(ItemPanelTest, AMissingPictureNamesItsPath)
{
    try {
        panel.create(device.get());
        FAIL() << "created without its pictures";
    } catch (const kolt::excp::FileNotFoundException& missing) {
        EXPECT_NE(missing.getMessage().toUtf8().find("menu_makimono_renge.kte"), std::string::npos);
    }
}

// Each flag of the record shows its own icon and no other, and selecting
// that icon draws its own explanation below the rows.
TEST_F(ItemPanelTest, EachOwnedItemShowsItsIconAndExplanation)
{
    createdPanel();
    for (int i = 0; i < TmpItemArea::ITEM_COUNT; ++i) {
        SCOPED_TRACE(kNames[i]);
        // One flag at a time: the inner loop then expects icon i alone to be visible, which
        // catches a flag wired to the wrong item.
        own({i});
        EXPECT_TRUE(panel.hasItems());
        for (int j = 0; j < TmpItemArea::ITEM_COUNT; ++j) {
            EXPECT_EQ(panel.getItem(j)->isVisibleComponent(), i == j) << j;
        }
        // The selection has to be made anew in each round because own has just cleared it.
        panel.selectFirst();
        ASSERT_EQ(selectedIndex(), i);
        const ExplanationItem* item = panel.getItem(i);
        // All sixteen items are asked to draw, including the fifteen hidden ones, so a hidden item
        // that painted over the explanation would be noticed below.
        frame([&](kolt::dxt::DirectGraphics& graphics) {
            for (ExplanationItem* each : panel.getItems()) {
                each->drawSprite(&graphics);
            }
        });
        const auto& render = headless().graphicsBackend().lastFrame();
        // The icon's corner has to come from the right cell of its picture, the selected one.
        EXPECT_EQ(render.at(item->getX(), item->getY()), selectedColour(i));
        EXPECT_EQ(render.at(120 + 100, 310 + 40), explanationColour(i));
        // One pixel left of the explanation, which starts at x = 120, the background must be
        // untouched. A picture drawn about its centre would reach this point.
        EXPECT_EQ(render.at(119, 311), 0xFF203040u);
        EXPECT_FALSE(graphics->getCenterMode());
    }
}

TEST_F(ItemPanelTest, AShownIconThatIsNotSelectedHasNoExplanation)
{
    createdPanel();
    own({2, 5});
    panel.selectFirst();
    panel.navigate(TmpItemArea::BUTTON_RIGHT);
    ASSERT_EQ(selectedIndex(), 5);
    EXPECT_FALSE(panel.getItem(2)->isSelected());
    // Only item 2 is drawn. Item 5 is selected and would put its own explanation at the point that
    // is expected to stay background.
    frame([&](kolt::dxt::DirectGraphics& graphics) { panel.getItem(2)->drawSprite(&graphics); });
    const auto& render = headless().graphicsBackend().lastFrame();
    EXPECT_EQ(render.at(panel.getItem(2)->getX(), panel.getItem(2)->getY()), normalColour(2));
    EXPECT_EQ(render.at(120 + 100, 310 + 40), 0xFF203040u);
}

// One key press and what must follow. The answer is 0 when the cursor stays in the panel, 1 when
// up leaves it and 2 when down leaves it.
struct Step {
    int buttons;
    int answer;
    int index;  // the cursor and the selected icon afterwards
};

// A set of owned items and a walk through them. The order in owned has no effect, since it only
// raises flags.
struct NavigationCase {
    const char* name;
    std::vector<int> owned;
    bool fromLast;  // the focus came up from below the panel
    int start;
    std::vector<Step> steps;
};

constexpr int U = TmpItemArea::BUTTON_UP, D = TmpItemArea::BUTTON_DOWN, L = TmpItemArea::BUTTON_LEFT,
              R = TmpItemArea::BUTTON_RIGHT;

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// NavigationCase. Failures then print the case's name instead of its raw bytes.
void PrintTo(const NavigationCase& c, std::ostream* out)
{
    *out << c.name;
}

class Navigation : public ItemPanelTest, public ::testing::WithParamInterface<NavigationCase> {};

// Runs one walk: each step starts where the step before it ended, so an expected index depends on
// the whole list up to it.
TEST_P(Navigation, TheCursorVisitsOnlyOwnedIcons)
{
    const NavigationCase& c = GetParam();
    createdPanel();
    for (int i = 0; i < TmpItemArea::ITEM_COUNT; ++i) {
        // Same work as own, which takes an initializer list and so cannot be given the case's
        // vector.
        progress.*kOwned[i] = false;
    }
    for (int i : c.owned) {
        progress.*kOwned[i] = true;
    }
    panel.setOwned(&progress);
    ASSERT_TRUE(panel.hasItems());
    panel.setActive(true);
    if (c.fromLast) {
        panel.selectLast();
    } else {
        panel.selectFirst();
    }
    EXPECT_EQ(panel.getIndex(), c.start);
    EXPECT_EQ(selectedIndex(), c.start);
    for (std::size_t n = 0; n < c.steps.size(); ++n) {
        const Step& step = c.steps[n];
        SCOPED_TRACE("step " + std::to_string(n));
        EXPECT_EQ(panel.navigate(step.buttons), step.answer);
        // Checked after leaving steps too: an answer of 1 or 2 must leave the cursor and the
        // selection where they were.
        EXPECT_EQ(panel.getIndex(), step.index);
        EXPECT_EQ(selectedIndex(), step.index);
        EXPECT_EQ(selectedFlags(), 1);
    }
}

// Indices 0 to 7 are the upper row and 8 to 15 the lower, so up and down change the index by 8.
// With everything owned, left and up together go from 0 to 15 and right and down together from 15
// to 0, both with answer 0: sideways wins, as up or down alone would have left the panel there.
// The names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Records, Navigation,
    ::testing::Values(
        // One amulet: every key finds it again, and up and down leave.
        NavigationCase{"OnlyTheFireAmuletFromAbove", {11}, false, 11,
                       {{L, 0, 11}, {R, 0, 11}, {U, 1, 11}, {D, 2, 11}, {0, 0, 11}}},
        NavigationCase{"OnlyTheFireAmuletFromBelow", {11}, true, 11, {{R, 0, 11}, {L, 0, 11}, {D, 2, 11}}},
        // Down from a scroll whose column has nothing owned below leaves the
        // panel though another amulet is owned.
        NavigationCase{"DownWithNothingBelowLeaves", {0, 9}, false, 0,
                       {{D, 2, 0}, {R, 0, 9}, {U, 1, 9}, {L, 0, 0}, {L, 0, 9}, {R, 0, 0}}},
        // Everything owned: sideways runs from row end to row start and round
        // the whole panel; up and down move straight within the column.
        NavigationCase{"EverythingOwned", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, false, 0,
                       {{L, 0, 15}, {U, 0, 7}, {R, 0, 8}, {U, 0, 0}, {D, 0, 8}, {D, 2, 8}, {U, 0, 0}, {U, 1, 0},
                        {L | U, 0, 15}, {R | D, 0, 0}}},
        NavigationCase{"EverythingOwnedFromBelow", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, true, 15,
                       {{R, 0, 0}, {L, 0, 15}, {U, 0, 7}}},
        // The last icon not owned: the cursor starts one step back from it.
        NavigationCase{"SelectLastStepsBack", {3, 12}, true, 12,
                       {{R, 0, 3}, {R, 0, 12}, {U, 1, 12}, {D, 2, 12}, {L, 0, 3}, {D, 2, 3}}},
        NavigationCase{"ColumnPairs", {1, 9, 6, 14}, false, 1,
                       {{D, 0, 9}, {R, 0, 14}, {U, 0, 6}, {L, 0, 1}, {L, 0, 14}, {U, 0, 6}}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no owned item the sideways search has nothing to stop at and must end by itself, while up
// and down still leave the panel. A null record counts as owning nothing.
TEST_F(ItemPanelTest, NothingOwnedMeansNoFocusAndNoEndlessSearch)
{
    createdPanel();
    own({});
    EXPECT_FALSE(panel.hasItems());
    panel.selectFirst();
    EXPECT_EQ(panel.getSelected(), nullptr);
    panel.selectLast();
    EXPECT_EQ(panel.getSelected(), nullptr);
    EXPECT_EQ(panel.navigate(L), ItemArea::STAY);
    EXPECT_EQ(panel.navigate(R), ItemArea::STAY);
    EXPECT_EQ(panel.navigate(U), ItemArea::LEAVE_UP);
    EXPECT_EQ(panel.navigate(D), ItemArea::LEAVE_DOWN);
    EXPECT_EQ(panel.getSelected(), nullptr);
    EXPECT_EQ(selectedFlags(), 0);
    panel.setOwned(nullptr);
    EXPECT_FALSE(panel.hasItems());
}

TEST_F(ItemPanelTest, OpeningTheMenuAgainClearsTheSelection)
{
    createdPanel();
    own({4, 8});
    panel.selectFirst();
    ASSERT_EQ(selectedIndex(), 4);
    // The same flags are handed over again. Nothing about ownership changes, yet the selection and
    // the item's flag must go.
    own({4, 8});
    EXPECT_EQ(panel.getSelected(), nullptr);
    EXPECT_EQ(selectedFlags(), 0);
    panel.selectLast();
    EXPECT_EQ(selectedIndex(), 8);
    EXPECT_EQ(selectedFlags(), 1);
}

TEST_F(ItemPanelTest, AnUncreatedPanelIgnoresTheKeys)
{
    own({0});
    panel.selectFirst();
    EXPECT_EQ(panel.getSelected(), nullptr);
    // Down answers STAY here, unlike on a created panel with nothing owned, where it leaves.
    EXPECT_EQ(panel.navigate(D), ItemArea::STAY);
}

// Some scrolls and amulets owned, the cursor on the water amulet.
TEST_F(ItemPanelTest, ThePanelAtAKnownMomentDrawsTheReviewedFrame)
{
    createdPanel();
    own({0, 1, 4, 7, 9, 11, 12, 13});
    // The cursor starts on 0, goes right to 1, which is owned, and down by 8 to 9.
    panel.selectFirst();
    panel.navigate(R);
    panel.navigate(D);
    ASSERT_EQ(selectedIndex(), 9);
    frame([&](kolt::dxt::DirectGraphics& graphics) {
        for (ExplanationItem* each : panel.getItems()) {
            each->drawSprite(&graphics);
        }
    });
    expectGoldenFrame(kGolden, kGoldenHash, "morva-item-panel.png");
}

}  // namespace
