#include "action/cmp/pause/PausePanel.h"
#include "action/stage/data/BoardData.h"
#include "classlib/dxt/event/InputInterface.h"
#include "player/adapt/BoardWindowPart.h"
#include "player/adapt/HudMakers.h"
#include "player/adapt/ItemAreaPart.h"
#include "player/pause/ExplanationItem.h"
#include "tests/action/ActionSceneFixture.h"

#include <gtest/gtest.h>

using morva::action::ActionScene;
using morva::action::cmp::BoardDisplay;
using morva::action::cmp::pause::PausePanel;
using morva::action::stage::data::BoardData;
using kolt::dxt::event::BUTTON_DOWN;
using kolt::dxt::event::BUTTON_UP;

namespace {

// The action scene over every display part the program makes, the sign-board
// window and the pause menu's item panel included.
class WholeHudTest : public morva::test::ActionSceneFixture {
protected:
    // Pictures and factories have to be in place before play(), so they are set up here and not in
    // the tests.
    WholeHudTest()
    {
        for (const char* path :
             {"image/action/cmp/gauge_ruzi.kte", "image/action/cmp/gauge_cover.kte", "image/action/cmp/flower_gauge.kte",
              "image/action/cmp/flower_gauge_blink.kte", "image/action/cmp/combo_number.kte",
              "image/action/cmp/combo_hit.kte", "image/action/cmp/combo_kasumi.kte", "image/map_sepia.ksf",
              "image/action/cmp/start_chapter1.kte", "image/action/cmp/start.kte", "image/action/cmp/end_chapter.kte"}) {
            writePicture(path, 512, 128);
        }
        writePicture("image/board.kte", 480, 240);
        // Sixteen items with two pictures each, one under menu_ and one under explanation_. The
        // first test counts the same sixteen items in the panel.
        for (const char* name : {"menu_makimono_renge", "menu_makimono_kyokuge", "menu_makimono_huuge",
                                 "menu_makimono_souge", "menu_makimono_tenge", "menu_makimono_ange",
                                 "menu_makimono_gekka", "menu_makimono_dange", "menu_amulet_wind", "menu_amulet_water",
                                 "menu_amulet_earth", "menu_amulet_fire", "menu_amulet_angel", "menu_kakera1",
                                 "menu_kakera2", "menu_kakera3", "explanation_sho_renge", "explanation_sho_kyokuge",
                                 "explanation_sho_huuge", "explanation_sho_souge", "explanation_sho_tenge",
                                 "explanation_sho_ange", "explanation_sho_gekka", "explanation_sho_dange",
                                 "explanation_amulet_wind", "explanation_amulet_water", "explanation_amulet_earth",
                                 "explanation_amulet_fire", "explanation_amulet_angel", "explanation_kakera1",
                                 "explanation_kakera2", "explanation_kakera3"}) {
            writePicture(std::string("image/action/item/") + name + ".kte", 96, 48);
        }
        // The scene is given the address of these factories, so they are kept in a member; a local
        // would be gone when the constructor ends.
        real = morva::player::adapt::makeHudFactories();
        scene().setHudFactories(&real);
    }

    // The cast is unchecked and holds only because the factories above made the part. The same
    // goes for items(); the first test confirms both types with dynamic_cast.
    BoardDisplay& window() { return static_cast<morva::player::adapt::BoardWindowPart*>(scene().getBoardWindow())->window(); }
    morva::action::cmp::pause::TmpItemArea& items()
    {
        return static_cast<morva::player::adapt::ItemAreaPart*>(scene().getPausePanel()->getItemPanel())->area();
    }
    // Frames while the board flag stays on; how many.
    int boardFrames(std::set<int> pushed = {}, int limit = 500)
    {
        int n = 0;
        while ((scene().stateFlags & ActionScene::ACTION_BOARD) != 0 && n < limit) {
            frame(pushed);
            ++n;
        }
        return n;
    }

    morva::action::cmp::hud::HudFactories real;
};

TEST_F(WholeHudTest, TheSceneIsCreatedWithEveryPartTheProgramMakes)
{
    play();
    EXPECT_NE(dynamic_cast<morva::player::adapt::BoardWindowPart*>(scene().getBoardWindow()), nullptr);
    EXPECT_NE(dynamic_cast<morva::player::adapt::ItemAreaPart*>(scene().getPausePanel()->getItemPanel()), nullptr);
    EXPECT_EQ(window().getCentreX(), 400);
    EXPECT_EQ(window().getCentreY(), 225);
    EXPECT_NE(window().getBoardPicture(), nullptr);
    // The panel makes an entry for each item, owned or not: this test sets no progress and still
    // finds all sixteen.
    EXPECT_EQ(items().getItems().size(), 16u);
    EXPECT_TRUE(boxTexts().empty()) << firstBox();
}

// The attack key turns the first page once it shows, then closes the
// window on the last; the stage plays on after the closing.
TEST_F(WholeHudTest, TheAttackKeyTurnsThePagesAndTheLastClosesTheWindow)
{
    play();
    // The scene receives a pointer to this local, so it has to live through all the frames below.
    BoardData board(1, 1, 3, 3);
    // The @ parts the text into pages, giving two here.
    board.renderPages(device(), u"first@second");
    ASSERT_EQ(board.getPageCount(), 2);
    scene().openBoard(&board);
    EXPECT_EQ(window().getBoardState(), BoardDisplay::BOARD_OPENING);
    // Long enough for the opening to finish; keys are tried only once the window is in
    // BOARD_SHOWN.
    frames(52);
    ASSERT_EQ(window().getBoardState(), BoardDisplay::BOARD_SHOWN);
    frame({ATTACK});
    EXPECT_EQ(window().getBoardState(), BoardDisplay::BOARD_TURNING);
    // Turning is a state of its own, and thirteen frames later the window shows again, now with
    // page index 1.
    frames(13);
    ASSERT_EQ(window().getBoardState(), BoardDisplay::BOARD_SHOWN);
    EXPECT_EQ(window().getPageIndex(), 1);
    // On the last page the jump key also does the job: the window goes to closing and not to
    // another turn.
    frame({JUMP});
    EXPECT_EQ(window().getBoardState(), BoardDisplay::BOARD_CLOSING);
    // The board flag stays on for the whole closing, more than twenty frames, and only then is the
    // scene back to plain play.
    EXPECT_GT(boardFrames(), 20);
    EXPECT_EQ(window().getBoardState(), BoardDisplay::BOARD_CLOSED);
    EXPECT_EQ(scene().stateFlags, ActionScene::ACTION_PLAY);
}

// A board whose text made no page cannot open; the stage must not wait for
// it to close.
TEST_F(WholeHudTest, ABoardWithoutPagesHandsTheStageBackAtOnce)
{
    play();
    // renderPages is not called, so the board has no page to show.
    BoardData board(1, 1, 3, 3);
    scene().openBoard(&board);
    // One and not zero: openBoard does set the flag, and the first frame takes it off again.
    EXPECT_EQ(boardFrames(), 1);
    EXPECT_EQ(scene().stateFlags, ActionScene::ACTION_PLAY);
}

// Down takes the focus into the panel on the first owned item; up out of
// the top row gives it back to the menu with the item's mark cleared.
TEST_F(WholeHudTest, ThePauseMenusItemPanelTakesAndGivesBackTheFocus)
{
    // Two owned items of different kinds, a scroll and an amulet, so the panel has to choose which
    // one gets the focus first.
    progress_.RuziSkillF = true;
    progress_.FireAmulet = true;
    play();
    scene().togglePause();
    // Waits for the opening to finish, for at most 100 frames, so that a panel that never opens
    // fails the assertion below and does not hang.
    for (int i = 0; i < 100 && scene().getPausePanel()->state != PausePanel::PANEL_OPEN; ++i) {
        frame();
    }
    ASSERT_EQ(scene().getPausePanel()->state, PausePanel::PANEL_OPEN);
    EXPECT_TRUE(items().hasItems());
    frame({BUTTON_DOWN});
    EXPECT_EQ(scene().getPausePanel()->mode, PausePanel::MODE_ITEMS);
    EXPECT_TRUE(items().isActive());
    ASSERT_NE(items().getSelected(), nullptr);
    // The first scroll is not owned and is passed over, and the owned amulet comes after the
    // scrolls.
    EXPECT_EQ(items().getSelected()->getId(), 0x23002) << "the second scroll";
    // Kept because the last check concerns this very item, whatever getSelected() gives once the
    // focus has left the panel.
    morva::action::cmp::pause::ExplanationItem* selected = items().getSelected();
    EXPECT_TRUE(selected->isSelected());
    frame({BUTTON_UP});
    EXPECT_EQ(scene().getPausePanel()->mode, PausePanel::MODE_MENU);
    EXPECT_FALSE(items().isActive());
    EXPECT_FALSE(selected->isSelected());
}

}  // namespace
