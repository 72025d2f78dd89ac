/*
 * Drives the sign-board window step by step through opening, showing, turning and closing, and
 * checks its state, scale, fade and slide after counted updates. A test calls create(), then
 * open() with page textures, and after that only update() moves the animation while requestPage()
 * asks for the next page or the end. Some tests also draw a frame and read single pixels, and the
 * last one compares a whole frame with a stored picture. The expected counts depend on the step
 * sizes, so changing one speed shifts several tests.
 */
#include "action/stage/data/BoardData.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/FileNotFoundException.h"
#include "player/hud/BoardDisplay.h"
#include "tests/player/HudFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using morva::action::cmp::BoardDisplay;
using kolt::dxt::material::Texture;

namespace {

constexpr const char* kGolden = MORVA_TESTS_DIR "/player/golden/board.png";
constexpr uint64_t kGoldenHash = 0xc88f7925b3da094dull;

constexpr int kBoardWidth = 480;
constexpr int kBoardHeight = 240;
constexpr uint32_t kGround = 0xFF203040u;
constexpr uint32_t kBoardColour = 0xFF806040u;
// Each page has its own colour, so one pixel tells which page was drawn.
constexpr std::array<uint32_t, 3> kPageColours = {0xFFF0F0F0u, 0xFF60C0F0u, 0xFFF0C060u};

class BoardDisplayTest : public morva::test::HudFixture {
protected:
    BoardDisplayTest()
    {
        // The picture has to exist before create() runs; one test deletes it first to provoke the
        // exception.
        writePicture("image\\board.kte", morva::test::block(kBoardWidth, kBoardHeight, kBoardColour));
        for (std::size_t i = 0; i < kPageColours.size(); ++i) {
            pageList[i] = std::make_unique<Texture>();
            pageList[i]->create(device.get(), 280, 60, kPageColours[i]);
            pages[i] = pageList[i].get();
        }
    }
    void openWith(int pageCount)
    {
        board.create(device.get());
        // A failed ASSERT leaves only this helper, so the calling test would still run on.
        ASSERT_TRUE(board.open(pages.data(), pageCount));
    }
    // Updates until the state changes; answers how many it took.
    int updatesUntilLeaving(int state)
    {
        int updates = 0;
        // The limit of 1000 makes a stuck state show up as a wrong count rather than a hang.
        while (board.getBoardState() == state && updates < 1000) {
            board.update();
            ++updates;
        }
        return updates;
    }
    int updatesUntilClosed()
    {
        int updates = 0;
        bool closed = false;
        while (!closed && updates < 1000) {
            // update() answers true on the update that finishes closing, and that update is
            // included in the count.
            closed = board.update();
            ++updates;
        }
        return updates;
    }
    uint64_t drawn()
    {
        return frame([&](kolt::dxt::DirectGraphics& graphics) { board.draw(&graphics); });
    }
    // Reads the last finished frame, so drawn() has to be called again after a change before the
    // pixel reflects it.
    uint32_t pixel(int x, int y) { return headless().graphicsBackend().lastFrame().at(x, y); }

    BoardDisplay board{800, 600};
    std::array<std::unique_ptr<Texture>, 3> pageList;
    // Borrowed pointers in the array form open() takes; pageList owns the textures and must keep
    // them alive while the board uses them.
    std::array<Texture*, 3> pages{};
};

TEST_F(BoardDisplayTest, TheWindowIsCentredInTheUpperPartOfTheScreen)
{
    EXPECT_EQ(board.getCentreX(), 400);
    // 225 is three eighths of the height of 600. The 801 by 601 window below lands on the same
    // centre because fractions are dropped.
    EXPECT_EQ(board.getCentreY(), 225);
    board.create(device.get());
    // The text corner is measured from the board's top left, which depends on the picture's size,
    // so create() comes first: 400 - 240 + 100 = 260 across and 225 - 120 + 20 = 125 down.
    EXPECT_EQ(board.getTextX(), 400 - kBoardWidth / 2 + 100);
    EXPECT_EQ(board.getTextY(), 225 - kBoardHeight / 2 + 20);
    BoardDisplay odd(801, 601);
    EXPECT_EQ(odd.getCentreX(), 400);
    EXPECT_EQ(odd.getCentreY(), 225);
    board.setCentre(320, 180);
    EXPECT_EQ(board.getTextX(), 320 - kBoardWidth / 2 + 100);
    EXPECT_EQ(board.getTextY(), 180 - kBoardHeight / 2 + 20);
}

TEST_F(BoardDisplayTest, AMissingBoardPictureNamesItsPath)
{
    std::filesystem::remove(root() / "image" / "board.kte");
    try {
        board.create(device.get());
        FAIL() << "created without its picture";
    } catch (const kolt::excp::FileNotFoundException& missing) {
        EXPECT_NE(missing.getMessage().toUtf8().find("board.kte"), std::string::npos);
    }
    // Without the picture the window cannot open at all.
    EXPECT_FALSE(board.open(pages.data(), 1));
    EXPECT_FALSE(board.isOpen());
}

// 1/480 + 13 x 0.08 passes 1.0, as does 1/240 + 13 x 0.08; 26 fade steps of
// 10 reach 255.
TEST_F(BoardDisplayTest, ItWidensThenHeightensThenFadesThePageIn)
{
    openWith(2);
    EXPECT_EQ(board.getBoardState(), BoardDisplay::BOARD_OPENING);
    EXPECT_FLOAT_EQ(board.getScaleX(), 1.0f / kBoardWidth);
    EXPECT_FLOAT_EQ(board.getScaleY(), 1.0f / kBoardHeight);
    EXPECT_EQ(board.getTextAlpha(), 0);
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(board.update());
    }
    // After 12 steps the width is 1/480 + 0.96, about 0.962. The next step would overshoot to
    // about 1.042 and is held at exactly 1.0.
    EXPECT_LT(board.getScaleX(), 1.0f);
    board.update();
    EXPECT_EQ(board.getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(board.getScaleY(), 1.0f / kBoardHeight);
    for (int i = 0; i < 13; ++i) {
        board.update();
    }
    EXPECT_EQ(board.getScaleY(), 1.0f);
    EXPECT_EQ(board.getTextAlpha(), 0);
    for (int i = 0; i < 25; ++i) {
        board.update();
    }
    EXPECT_EQ(board.getTextAlpha(), 250);
    EXPECT_EQ(board.getBoardState(), BoardDisplay::BOARD_OPENING);
    board.update();
    EXPECT_EQ(board.getTextAlpha(), 255);
    EXPECT_EQ(board.getBoardState(), BoardDisplay::BOARD_SHOWN);
    EXPECT_EQ(board.getPageIndex(), 0);
}

TEST_F(BoardDisplayTest, APageTurnFadesTheOldPageAsItRises)
{
    openWith(3);
    // 13 updates for the width, 13 for the height and 26 for the fade make 52.
    EXPECT_EQ(updatesUntilLeaving(BoardDisplay::BOARD_OPENING), 52);
    for (int page = 1; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(board.hasNextPage());
        board.requestPage();
        EXPECT_EQ(board.getBoardState(), BoardDisplay::BOARD_TURNING);
        // The second pass of the loop proves the reset, since the turn before it leaves the slide
        // at 26.
        EXPECT_EQ(board.getSlideY(), 0);
        for (int i = 0; i < 12; ++i) {
            EXPECT_FALSE(board.update());
        }
        EXPECT_EQ(board.getTextAlpha(), 255 - 12 * 20);
        EXPECT_EQ(board.getSlideY(), 24);
        EXPECT_EQ(board.getPageIndex(), page - 1);
        // The 13th update would take the alpha from 15 to below zero; instead it ends the turn,
        // swaps the page and restores full alpha.
        board.update();
        EXPECT_EQ(board.getBoardState(), BoardDisplay::BOARD_SHOWN);
        EXPECT_EQ(board.getPageIndex(), page);
        EXPECT_EQ(board.getTextAlpha(), 255);
        EXPECT_EQ(board.getSlideY(), 26);
    }
    // On the last page the key closes the window.
    EXPECT_FALSE(board.hasNextPage());
    board.requestPage();
    EXPECT_EQ(board.getBoardState(), BoardDisplay::BOARD_CLOSING);
    EXPECT_EQ(board.getSlideY(), 0);
}

// The page fades in 13 updates, the height shrinks by 0.09 down to one
// pixel, then the width does.
TEST_F(BoardDisplayTest, ClosingFadesThePageThenFlattensThenNarrows)
{
    // With a single page the first request already closes the window.
    openWith(1);
    updatesUntilLeaving(BoardDisplay::BOARD_OPENING);
    board.requestPage();
    ASSERT_EQ(board.getBoardState(), BoardDisplay::BOARD_CLOSING);
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(board.update());
    }
    EXPECT_EQ(board.getTextAlpha(), 15);
    EXPECT_EQ(board.getScaleY(), 1.0f);
    // This one update both ends the fade and takes the first step off the height, 1.0 - 0.09 =
    // 0.91.
    board.update();
    EXPECT_EQ(board.getTextAlpha(), 0);
    EXPECT_FLOAT_EQ(board.getScaleY(), 0.91f);
    EXPECT_EQ(board.getScaleX(), 1.0f);
    int flatten = 0;
    while (board.getScaleX() == 1.0f && flatten < 100) {
        EXPECT_FALSE(board.update());
        ++flatten;
    }
    // Ten steps bring 0.91 down to 0.01, still above 1/240. The 11th stops at 1/240 and in the
    // same update takes the width to 0.91, which then needs 11 updates of its own.
    EXPECT_EQ(flatten, 11);
    EXPECT_FLOAT_EQ(board.getScaleY(), 1.0f / kBoardHeight);
    EXPECT_FLOAT_EQ(board.getScaleX(), 0.91f);
    EXPECT_EQ(updatesUntilClosed(), 11);
    EXPECT_EQ(board.getBoardState(), BoardDisplay::BOARD_CLOSED);
    // The closing signal is given once; a closed board answers false again.
    EXPECT_FALSE(board.update());
    drawn();
    EXPECT_EQ(pixel(400, 225), kGround);
}

TEST_F(BoardDisplayTest, KeysOutsideAShownPageAreIgnored)
{
    openWith(2);
    board.requestPage();  // while opening
    EXPECT_EQ(board.getBoardState(), BoardDisplay::BOARD_OPENING);
    updatesUntilLeaving(BoardDisplay::BOARD_OPENING);
    board.requestPage();
    board.update();
    board.update();
    board.requestPage();  // while turning
    EXPECT_EQ(board.getBoardState(), BoardDisplay::BOARD_TURNING);
    // Two updates of 2 pixels each. A request that restarted the turn would have put the slide
    // back to 0, and 11 of the 13 updates remain.
    EXPECT_EQ(board.getSlideY(), 4);
    EXPECT_EQ(updatesUntilLeaving(BoardDisplay::BOARD_TURNING), 11);
    EXPECT_EQ(board.getPageIndex(), 1);
    board.requestPage();
    board.update();
    board.requestPage();  // while closing
    EXPECT_EQ(board.getBoardState(), BoardDisplay::BOARD_CLOSING);
    EXPECT_EQ(board.getPageIndex(), 1);
    updatesUntilClosed();
    board.requestPage();  // closed
    EXPECT_EQ(board.getBoardState(), BoardDisplay::BOARD_CLOSED);
}

TEST_F(BoardDisplayTest, ABoardWithoutPagesNeverOpens)
{
    // The picture is loaded here so that the refusals below come from the pages, as open() also
    // fails without a picture.
    board.create(device.get());
    EXPECT_FALSE(board.open(pages.data(), 0));
    EXPECT_FALSE(board.open(nullptr, 2));
    EXPECT_FALSE(board.open(pages.data(), -1));
    morva::action::stage::data::BoardData empty(1, 0, 3, 4);
    ASSERT_FALSE(empty.canOpen());
    EXPECT_FALSE(board.open(empty));
    EXPECT_FALSE(board.isOpen());
    EXPECT_FALSE(board.update());
    board.requestPage();
    EXPECT_EQ(board.getBoardState(), BoardDisplay::BOARD_CLOSED);
    drawn();
    EXPECT_EQ(pixel(400, 225), kGround);
}

TEST_F(BoardDisplayTest, ABoardOfTheStageDataOpensWithItsPages)
{
    board.create(device.get());
    morva::action::stage::data::BoardData sign(2, 0, 5, 6);
    // One "@" in the text is expected to yield two pages.
    sign.renderPages(device.get(), kolt::KString(u"first@second"));
    ASSERT_EQ(sign.getPageCount(), 2);
    ASSERT_TRUE(board.open(sign));
    EXPECT_EQ(board.getPageCount(), 2);
}

TEST_F(BoardDisplayTest, EachStateDrawsTheBoardAndThePageWhereTheyBelong)
{
    openWith(2);
    // Half of the page's width of 280, so the probe sits at x 400, y 145, inside a page that
    // covers y 125 to 185.
    const int pageX = board.getTextX() + 140;
    const int pageY = board.getTextY() + 20;
    drawn();  // one pixel at the centre, no page yet
    EXPECT_EQ(pixel(400 - 60, 225), kGround);
    // Drawing has to leave centre mode off, or whatever is drawn next with the same graphics would
    // be placed differently.
    EXPECT_FALSE(graphics->getCenterMode());
    updatesUntilLeaving(BoardDisplay::BOARD_OPENING);
    drawn();
    EXPECT_EQ(pixel(400 - 230, 225 - 110), kBoardColour);
    EXPECT_EQ(pixel(pageX, pageY), kPageColours[0]);
    EXPECT_FALSE(graphics->getCenterMode());
    board.requestPage();
    for (int i = 0; i < 10; ++i) {
        board.update();
    }
    drawn();  // 20 pixels up and faded to 55
    // The risen page ends at 125 + 60 - 20 = 165, so a probe at 167 must see bare board again.
    EXPECT_EQ(pixel(pageX, board.getTextY() + 60 - 20 + 2), kBoardColour);
    // At alpha 55 the page blends with the board, so the pixel matches neither plain colour.
    EXPECT_NE(pixel(pageX, pageY - 20), kPageColours[0]);
    EXPECT_NE(pixel(pageX, pageY - 20), kBoardColour);
    for (int i = 0; i < 3; ++i) {
        board.update();
    }
    // The slide value stays at 26 after a turn, yet the new page must appear at its unshifted
    // place.
    drawn();
    EXPECT_EQ(pixel(pageX, pageY), kPageColours[1]);
}

// Halfway through turning to the second page.
TEST_F(BoardDisplayTest, TheBoardAtAKnownMomentDrawsTheReviewedFrame)
{
    openWith(3);
    updatesUntilLeaving(BoardDisplay::BOARD_OPENING);
    board.requestPage();
    // Six updates give alpha 255 - 120 = 135 and a slide of 12, with the first page still the one
    // drawn.
    for (int i = 0; i < 6; ++i) {
        board.update();
    }
    drawn();
    expectGoldenFrame(kGolden, kGoldenHash, "morva-board.png");
}

}  // namespace
