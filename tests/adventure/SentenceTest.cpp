/*
 * Drives the sentence display alone, over a talk area put by hand in its shown state, and checks
 * how text is broken into cells, typed, faded out and drawn. setSentence() lays out a page with
 * its text hidden. The calls of update() then type it, wait for a press, fade it and clear it, and
 * the call that returns true has finished the page. The tests count updates in place of time and
 * pass the pressed buttons as an argument.
 */
#include "adventure/cmp/ADVTalkArea.h"
#include "adventure/cmp/SentenceDisplay.h"
#include "tests/adventure/AdventureFakes.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using kado::adv::cmp::ADVTalkArea;
using kado::adv::cmp::SentenceDisplay;
using kolt::KString;

namespace {

constexpr int ADVANCE = 0x10;
constexpr int FAST_FORWARD = 0x20;

// The display is given the address of the talk area, so the talk area is declared first and
// outlives it. Its position, 0 and 400, is the base of the coordinates expected below.
class Sentence : public morva::test::HeadlessTest {
protected:
    Sentence()
    {
        talkArea.setPosition(0, 400);
        talkArea.setState(ADVTalkArea::STATE_SHOWN);
        display = std::make_unique<SentenceDisplay>(factory, &talkArea);
    }
    std::vector<int> lineCounts() const
    {
        return {display->getLineCount(0), display->getLineCount(1), display->getLineCount(2)};
    }
    KString shownText() const
    {
        KString text;
        for (const auto& cell : display->getCells()) {
            text.push_back(cell.getCharacter());
        }
        return text;
    }
    // Updates until the display reports idle; how many that took.
    int updatesUntilIdle(int buttons)
    {
        // Starts at 1 so that the call which reports idle is counted too. A page that waits for a
        // press would keep the loop going, so callers start the fade first.
        int updates = 1;
        while (!display->update(buttons)) {
            ++updates;
        }
        return updates;
    }

    morva::test::FakePictureFactory factory;
    ADVTalkArea talkArea;
    std::unique_ptr<SentenceDisplay> display;
};

KString repeat(const char16_t* unit, int times)
{
    KString text;
    for (int i = 0; i < times; ++i) {
        text.append(unit);
    }
    return text;
}

struct LayoutCase {
    KString text;
    std::vector<int> lines;
    KString cells;
};

// A row gives the text, the cell count of the three lines and the cells in order. In the second
// row 「, 28 あ and 」 make 30 characters: the first line takes the bracket and 23 of them, the
// second an added indent, the other 5 and the closing bracket, 7 in all. A new row also needs the
// suite's range raised from 11.
const std::vector<LayoutCase>& layoutCases()
{
    static const std::vector<LayoutCase> cases = {
        // Breaks after the 23rd cell.
        {repeat(u"あ", 30), {23, 7, 0}, repeat(u"あ", 30)},
        // Wrapped in brackets: 24 cells, continuation lines indented.
        {u"「" + repeat(u"あ", 28) + u"」", {24, 7, 0}, u"「" + repeat(u"あ", 23) + u"\u3000" + repeat(u"あ", 5) + u"」"},
        {u"（" + repeat(u"い", 30) + u"）", {24, 9, 0}, u"（" + repeat(u"い", 23) + u"\u3000" + repeat(u"い", 7) + u"）"},
        // Closing punctuation overhangs a full line.
        {repeat(u"あ", 23) + u"。", {24, 0, 0}, repeat(u"あ", 23) + u"。"},
        {repeat(u"あ", 23) + u"、う", {24, 1, 0}, repeat(u"あ", 23) + u"、う"},
        // "+" breaks without a cell of its own.
        {u"ab+cd", {2, 2, 0}, u"abcd"},
        {u"ab++cd", {2, 0, 2}, u"abcd"},
        {u"「ab+cd」", {3, 4, 0}, u"「ab\u3000cd」"},
        // A fourth line is dropped with everything after it.
        {u"a+b+c+d+e", {1, 1, 1}, u"abc"},
        {repeat(u"あ", 80), {23, 23, 23}, repeat(u"あ", 69)},
        // An empty sentence is an empty page.
        {u"", {0, 0, 0}, u""},
    };
    return cases;
}

class Layout : public Sentence, public ::testing::WithParamInterface<size_t> {};

TEST_P(Layout, BreaksLinesIntoCells)
{
    const LayoutCase& row = layoutCases()[GetParam()];
    display->setSentence(21, u"null", row.text, false, false);
    EXPECT_EQ(lineCounts(), row.lines);
    EXPECT_EQ(shownText(), row.cells);
    for (const auto& cell : display->getCells()) {
        // An indent keeps a cell's own font; the text's cells take its size.
        const bool isIndent = cell.getCharacter() == u'\u3000';
        EXPECT_EQ(cell.getAlpha(), isIndent ? 255 : 0);
        EXPECT_EQ(cell.getFont().getHeight(), isIndent ? 20 : 21);
    }
}

INSTANTIATE_TEST_SUITE_P(Sentences, Layout, ::testing::Range<size_t>(0, 11), morva::test::RowName());

TEST_F(Sentence, SitsOnTheTalkAreaWithThePageMarkAtTheCornerOfThreeLines)
{
    EXPECT_EQ(display->getX(), 200);
    EXPECT_EQ(display->getY(), 425);
    // The text starts 200 right of and 25 below the talk area's corner. Three lines of 23 cells,
    // 23 pixels apart, put the mark at 200 + 529 = 729 and 425 + 69 + 10 = 504.
    EXPECT_EQ(display->getMarkX(), 200 + 23 * 23);
    EXPECT_EQ(display->getMarkY(), 425 + 3 * 23 + 10);
}

TEST_F(Sentence, TypesOneCellAFrameAndWaitsOneUpdateAfterTheLast)
{
    display->setSentence(21, u"null", u"abc", false, false);
    std::vector<std::string> frames;
    for (int update = 0; update < 5; ++update) {
        display->update(0);
        std::string alphas;
        for (const auto& cell : display->getCells()) {
            alphas += cell.getAlpha() == 255 ? '#' : '.';
        }
        frames.push_back(alphas + std::to_string(display->getState()));
    }
    // A `#` is a fully visible cell and the digit is the state. The first update shows nothing,
    // the next three one cell each, and the fifth moves from state 1 to 2.
    EXPECT_EQ(frames, (std::vector<std::string>{"...1", "#..1", "##.1", "###1", "###2"}));
}

TEST_F(Sentence, AnInstantPageWaitsAfterItsFirstUpdate)
{
    display->setSentence(21, u"null", u"abc", false, true);
    display->update(0);
    EXPECT_EQ(display->getState(), SentenceDisplay::STATE_WAITING);
}

TEST_F(Sentence, TypingFadeBringsACellToFullAlphaInNineFrames)
{
    display->setSentence(21, u"null", u"ab", true, false);
    std::vector<int> alphas;
    for (int update = 0; update < 11; ++update) {
        display->update(0);
        alphas.push_back(display->getCells()[0].getAlpha());
    }
    // The first update leaves the cell at 0, then 30 is added per update: eight steps give 240,
    // and the ninth, 270, is held at 255.
    EXPECT_EQ(alphas, (std::vector<int>{0, 30, 60, 90, 120, 150, 180, 210, 240, 255, 255}));
}

TEST_F(Sentence, APressShowsThePageAndOnlyAFreshPressEndsIt)
{
    display->setSentence(21, u"null", u"abcdef", false, false);
    display->update(0);
    // A press during typing completes the page. The button then stays down, and it does not count
    // as a new press until an update has seen it released.
    display->update(ADVANCE);
    EXPECT_EQ(display->getState(), SentenceDisplay::STATE_WAITING);
    for (int i = 0; i < 5; ++i) {
        display->update(ADVANCE);  // still held
    }
    EXPECT_EQ(display->getState(), SentenceDisplay::STATE_WAITING);
    display->update(0);
    display->update(ADVANCE);
    EXPECT_EQ(display->getState(), SentenceDisplay::STATE_FADING);
    // Six fading steps and one that clears the page.
    EXPECT_EQ(updatesUntilIdle(0), 7);
    EXPECT_TRUE(display->getCells().empty());
}

// Fast forward acts while held, with no release in between: the third update clears the page at
// once, without the six fading steps.
TEST_F(Sentence, HoldingFastForwardShowsEndsAndClearsOnConsecutiveUpdates)
{
    display->setSentence(21, u"null", u"abcdef", false, false);
    EXPECT_FALSE(display->update(FAST_FORWARD));
    EXPECT_EQ(display->getState(), SentenceDisplay::STATE_WAITING);
    EXPECT_FALSE(display->update(FAST_FORWARD));
    EXPECT_EQ(display->getState(), SentenceDisplay::STATE_FADING);
    EXPECT_TRUE(display->update(FAST_FORWARD));
}

TEST_F(Sentence, ThePageMarkBlinksEveryTwentyFrames)
{
    display->setSentence(21, u"null", u"a", false, true);
    display->update(0);
    std::vector<int> flips;
    bool blink = display->isBlink();
    for (int update = 1; update <= 60; ++update) {
        display->update(0);
        if (display->isBlink() != blink) {
            blink = display->isBlink();
            flips.push_back(update);
        }
    }
    // The typing update already counted one waiting frame.
    EXPECT_EQ(flips, (std::vector<int>{19, 39, 59}));
}

TEST_F(Sentence, AnEmptyPageWaitsForThePlayerLikeAnyOther)
{
    display->setSentence(21, u"ルジ", u"", false, false);
    display->update(0);
    EXPECT_EQ(display->getState(), SentenceDisplay::STATE_WAITING);
    // With no cell to type the page waits after one update, yet it still needs a press to end.
    display->update(ADVANCE);
    EXPECT_EQ(updatesUntilIdle(0), 7);
}

TEST_F(Sentence, TheTextPictureHasTheSpeakerLineOrTwentyFiveEmptyRows)
{
    auto firstInkRow = [this] {
        const auto& pixels = display->getTextPixels();
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (pixels[i] != 0) {
                // The pixels lie row by row, so the index divided by the width is the row.
                return static_cast<int>(i) / display->getTextWidth();
            }
        }
        return -1;
    };
    display->setSentence(21, u"ルジ", u"あいう", false, true);
    display->update(0);
    EXPECT_EQ(display->getSpeaker(), KString(u"【ルジ】"));
    // Speaker line (20) + one text line (21) + 15.
    EXPECT_EQ(display->getTextHeight(), 56);
    // The widest line counts: the speaker in brackets takes 4 characters of 23, 92 in all, against
    // 63 for three of 21.
    EXPECT_EQ(display->getTextWidth(), 4 * 23);
    EXPECT_LT(firstInkRow(), 20);

    display->setSentence(36, u"null", u"あいう", false, true);
    display->update(0);
    EXPECT_EQ(display->getTextHeight(), 36 + 15 + 23);
    EXPECT_EQ(display->getTextWidth(), 3 * 36);
    EXPECT_GE(firstInkRow(), 25);
}

TEST_F(Sentence, LinesNotYetTypedKeepTheirHeightInThePicture)
{
    display->setSentence(21, u"null", u"ab+cd", false, false);
    display->update(0);
    // The second update shows `a`. The line after the `+` already counts towards the height, so
    // the picture keeps its height while the text is typed.
    display->update(0);
    // Two text lines of 21, 15, and a character height for no speaker.
    EXPECT_EQ(display->getTextHeight(), 21 + 21 + 15 + 23);
    EXPECT_EQ(display->getTextWidth(), 11);  // "a" alone so far
}

// The indent of a wrapped line is a cell of its own font (height 20, no
// face): drawn as wide as the display's font makes it (23), and, first in its
// line, it gives the line the height of that font, whatever the text's size.
TEST_F(Sentence, TheIndentCellHasTheDefaultCellsFont)
{
    display->setSentence(36, u"null", u"「あ+い」", false, true);
    display->update(0);
    ASSERT_EQ(shownText(), KString(u"「あ\u3000い」"));
    const auto& indent = display->getCells()[2];
    EXPECT_EQ(indent.getFont().getHeight(), 20);
    EXPECT_TRUE(indent.getFont().getFace().empty());
    EXPECT_EQ(indent.getAlpha(), 255);
    EXPECT_EQ(display->getCells()[3].getFont().getHeight(), 36);
    // Two lines of 36 and 20, 15, and a character height for no speaker.
    EXPECT_EQ(display->getTextHeight(), 36 + 20 + 15 + 23);
    // The second line is the wider one: 23 + 72 = 95, against 72 for the two characters of the
    // first.
    EXPECT_EQ(display->getTextWidth(), 23 + 2 * 36) << "the indent, then two characters of 36";
}

TEST_F(Sentence, DrawsWithAShadowOnlyOverAShownTalkArea)
{
    display->setSentence(21, u"null", u"あ", false, true);
    display->update(0);
    morva::test::RecordingCanvas canvas;
    talkArea.setState(ADVTalkArea::STATE_FADE_IN);
    display->draw(canvas);
    EXPECT_TRUE(canvas.calls.empty());
    talkArea.setState(ADVTalkArea::STATE_SHOWN);
    display->draw(canvas);
    // The black copy comes first, one pixel right and down, so the white text lies over its
    // shadow.
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"draw pixels 201,426 FF000000 a255", "draw pixels 200,425 FFFFFFFF a255"}));
}

}  // namespace
