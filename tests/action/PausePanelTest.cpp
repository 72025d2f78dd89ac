/*
 * Drives a PausePanel frame by frame with made-up input and checks its slide, menu, item focus and
 * cursor. frame() sets the pushed and held buttons and runs one update, whose return value is 0
 * until a slide out has finished and then the chosen entry. Most tests call openPanel() first to
 * get past the slide in, and slideOut() to collect the result. The item area is a fake that
 * records what the panel asks of it and plays back prepared answers.
 */
#include "action/cmp/pause/PausePanel.h"
#include "records/data/PlayerData.h"
#include "tests/action/ActionSceneFixture.h"
#include "tests/action/HudDoubles.h"

#include <gtest/gtest.h>

using morva::action::cmp::pause::IItemArea;
using morva::action::cmp::pause::PausePanel;

namespace {

// The values are single bits, so held buttons can be joined in one word: ATTACK | RIGHT is 24.
constexpr int ATTACK = 16;
constexpr int PAUSE = 1024;
constexpr int UP = 1;
constexpr int DOWN = 2;
constexpr int LEFT = 4;
constexpr int RIGHT = 8;

class PausePanelTest : public ::testing::Test {
protected:
    PausePanelTest()
    {
        auto area = std::make_unique<morva::test::FakeItemArea>();
        // The raw pointer is taken before the area moves into the panel. The panel owns the fake
        // from then on, so items is valid only as long as panel is.
        items = area.get();
        panel = std::make_unique<PausePanel>(800, 600, &progress, std::move(area));
        panel->setButtons(ATTACK, PAUSE);
    }
    int32_t frame(std::set<int> pushed = {}, int held = 0)
    {
        // The two are independent: a button can be pushed without being in the held word, which
        // the item test makes use of.
        input.pushed = std::move(pushed);
        input.word = held;
        return panel->update(&input);
    }
    // Opened and slid in.
    void openPanel()
    {
        panel->open();
        for (int i = 0; i < 15; ++i) {
            // A failed ASSERT leaves this helper but not the test that called it.
            ASSERT_EQ(frame(), 0);
        }
        ASSERT_EQ(panel->state, PausePanel::PANEL_OPEN);
    }
    // Frames until the slide out hands over its result.
    int32_t slideOut()
    {
        for (int i = 1; i <= 15; ++i) {
            if (const int32_t result = frame(); result != 0) {
                // The frame that pushed the button is not counted; the 15 frames begin after it.
                EXPECT_EQ(i, 15) << "the result comes on the last frame of the slide";
                return result;
            }
        }
        return 0;
    }

    // Declared before panel, which keeps a pointer to it, so that it is destroyed after the panel.
    morva::action::data::PlayerData progress;
    morva::test::SceneInput input;
    morva::test::FakeItemArea* items = nullptr;
    std::unique_ptr<PausePanel> panel;
};

TEST_F(PausePanelTest, ConstructedClosedOnResume)
{
    EXPECT_EQ(panel->state, PausePanel::PANEL_CLOSED);
    EXPECT_EQ(panel->mode, PausePanel::MODE_MENU);
    EXPECT_EQ(panel->selection, PausePanel::SELECT_RESUME);
    EXPECT_EQ(panel->result, -1);
    EXPECT_EQ(panel->getCursor().getX(), 530);
    EXPECT_EQ(panel->getCursor().getY(), 551);
}

TEST_F(PausePanelTest, SlidesIn15FramesThenFocusesTheMenu)
{
    panel->open();
    EXPECT_EQ(panel->y, 600);
    EXPECT_EQ(items->reads, 1);
    for (int i = 0; i < 14; ++i) {
        frame();
    }
    // The panel covers 600 pixels in 15 frames, 40 a frame, so 40 are left after 14.
    EXPECT_EQ(panel->y, 40);
    frame();
    EXPECT_EQ(panel->y, 0);
    EXPECT_EQ(panel->state, PausePanel::PANEL_OPEN);
    EXPECT_FALSE(items->focus);
    EXPECT_FALSE(items->marked);
}

TEST_F(PausePanelTest, PauseButtonResumesAsChoosingResumeDoes)
{
    openPanel();
    frame({PAUSE});
    EXPECT_EQ(panel->state, PausePanel::PANEL_SLIDING_OUT);
    EXPECT_EQ(slideOut(), PausePanel::SELECT_RESUME);
    EXPECT_EQ(panel->state, PausePanel::PANEL_CLOSED);
    EXPECT_EQ(panel->y, 600);
}

TEST_F(PausePanelTest, PauseAndAttackTogetherGiveTheSelection)
{
    openPanel();
    frame({LEFT});
    // The selection was moved off resume first. PAUSE alone would resume, but with ATTACK in the
    // same frame the selected entry wins.
    frame({PAUSE, ATTACK});
    EXPECT_EQ(slideOut(), PausePanel::SELECT_STAGE);
}

struct MoveCase {
    std::vector<int> pushes;
    int32_t selection;
    int32_t cursorX;
};

class MenuMoveTest : public PausePanelTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MenuMoveTest, LeftAndRightWrapOnTheRow)
{
    openPanel();
    for (int push : GetParam().pushes) {
        frame({push});
    }
    EXPECT_EQ(panel->selection, GetParam().selection);
    EXPECT_EQ(panel->getCursor().getX(), GetParam().cursorX);
}

// The row has two entries, 6 at x 530, where the panel starts, and 5 at x 300. A step in either
// direction therefore leads to the other one, and an even number of steps leads back.
INSTANTIATE_TEST_SUITE_P(Row, MenuMoveTest,
                         ::testing::Values(MoveCase{{LEFT}, 5, 300}, MoveCase{{LEFT, LEFT}, 6, 530},
                                           MoveCase{{RIGHT}, 5, 300}, MoveCase{{LEFT, RIGHT}, 6, 530},
                                           MoveCase{{LEFT, RIGHT, RIGHT}, 5, 300}));

TEST_F(PausePanelTest, UpOrDownWithoutItemsKeepsTheMenu)
{
    openPanel();
    frame({UP});
    frame({DOWN});
    EXPECT_EQ(panel->mode, PausePanel::MODE_MENU);
    EXPECT_TRUE(panel->getCursor().isVisible());
    EXPECT_TRUE(items->moves.empty());
}

TEST_F(PausePanelTest, ItemsTakeTheFocusAndGiveItBackOnResume)
{
    items->owned = true;
    openPanel();
    // Moves the selection away from resume, so that the check at the end shows it being reset and
    // not merely unchanged.
    frame({LEFT});
    frame({UP});
    EXPECT_EQ(panel->mode, PausePanel::MODE_ITEMS);
    EXPECT_FALSE(panel->getCursor().isVisible());
    EXPECT_TRUE(items->focus);
    EXPECT_EQ(items->selected, "last") << "up enters at the last owned entry";
    // The item panel sees held buttons and this frame's pushed directions.
    frame({RIGHT}, ATTACK | LEFT);
    // One move, not two: the UP that entered the items was used up by the panel. The held LEFT is
    // dropped and the pushed RIGHT added, so 16 | 4 arrives as 16 | 8.
    ASSERT_EQ(items->moves.size(), 1u);
    EXPECT_EQ(items->moves[0], ATTACK | RIGHT);
    // The answer has to be in place before the next frame, in which the area reports that the
    // cursor left it downwards.
    items->answers = {IItemArea::LEFT_DOWN};
    frame({DOWN});
    EXPECT_EQ(panel->mode, PausePanel::MODE_MENU);
    EXPECT_EQ(panel->selection, PausePanel::SELECT_RESUME) << "whichever entry was selected before";
    EXPECT_TRUE(panel->getCursor().isVisible());
}

TEST_F(PausePanelTest, DownEntersTheItemsAtTheFirstOwnedEntry)
{
    items->owned = true;
    openPanel();
    frame({DOWN});
    EXPECT_EQ(items->selected, "first");
}

TEST_F(PausePanelTest, CursorTurnsBackToZeroAfter180Frames)
{
    openPanel();
    for (int i = 0; i < 179; ++i) {
        frame();
    }
    // The cursor turns 2 degrees a frame: 179 frames give 358, and the next one would reach 360
    // and gives 0. The frames of the slide in do not count towards this.
    EXPECT_EQ(panel->getCursor().getAngle(), 358);
    frame();
    EXPECT_EQ(panel->getCursor().getAngle(), 0);
}

}  // namespace
