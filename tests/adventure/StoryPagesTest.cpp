/*
 * Lays out each page of the story scripts named in the data-set manifest with a real
 * SentenceDisplay and checks that the display breaks it just where the script does. The helpers
 * cut a script's sentence statements into text and size, then split the text at its '+' breaks for
 * comparison with the display's line counts. The fixture supplies a fake picture factory and a
 * shown talk area. One display serves all the pages in turn, so the checks also rely on
 * setSentence replacing the page before.
 */
#include "adventure/anz/StatementAnalyzer.h"
#include "adventure/cmp/ADVTalkArea.h"
#include "adventure/cmp/SentenceDisplay.h"
#include "platform/core/TextCodec.h"
#include "tests/adventure/AdventureFakes.h"
#include "tests/support/HeadlessTest.h"
#include "tools/datagen/DataSetManifest.h"
#include "tools/datagen/StoryScriptCheck.h"
#include "tools/datagen/StoryScripts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kado::adv::cmp::ADVTalkArea;
using kado::adv::cmp::SentenceDisplay;
using kolt::KString;

namespace {

constexpr char16_t IDEOGRAPHIC_SPACE = u'\u3000';

// One page of a script as the interpreter takes it from its statement.
struct Page {
    std::u16string text;
    int size;
};

// A statement such as "sentence: null, $あ$, normal, false, true" gives the text あ and the size
// word normal. A size word must follow the last '$': with only separators there, find_first_not_of
// returns npos and substr throws std::out_of_range.
std::vector<Page> pagesOf(const std::vector<std::u16string>& lines)
{
    std::vector<Page> pages;
    for (const std::u16string& line : lines) {
        if (!line.starts_with(u"sentence")) {
            continue;
        }
        const size_t first = line.find(u'$'), last = line.rfind(u'$');
        std::u16string after = line.substr(last + 1);
        after = after.substr(after.find_first_not_of(u": ,"));
        const KString size(after.substr(0, after.find_first_of(u": ,")));
        pages.push_back(
            {line.substr(first + 1, last - first - 1), kado::adv::anz::StatementAnalyzer::parseTextSize(size)});
    }
    return pages;
}

// Starts with one empty line so that back() is valid from the first character; empty text gives
// one empty line, and a trailing '+' an empty last one.
std::vector<std::u16string> splitLines(const std::u16string& text)
{
    std::vector<std::u16string> lines{{}};
    for (char16_t c : text) {
        if (c == u'+') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

std::u16string withoutSpaces(std::u16string text)
{
    std::erase(text, IDEOGRAPHIC_SPACE);
    std::erase(text, u'+');
    return text;
}

class StoryPages : public morva::test::HeadlessTest {
protected:
    StoryPages()
    {
        talkArea.setPosition(0, 450);
        talkArea.setState(ADVTalkArea::STATE_SHOWN);
        display = std::make_unique<SentenceDisplay>(factory, &talkArea);
    }

    // The display is built from factory and talkArea, so it is declared after them and destroyed
    // before them.
    morva::test::FakePictureFactory factory;
    ADVTalkArea talkArea;
    std::unique_ptr<SentenceDisplay> display;
};

// Every page of the story laid out by the sentence display itself: all its
// text shown, broken only where the script breaks it (no line the display
// had to wrap, none dropped past the third), and its picture within the
// screen's width from where the text starts.
TEST_F(StoryPages, EveryPageOfTheStoryFitsTheTalkAreaAsWritten)
{
    int checked = 0;
    for (const morva::datagen::DataEntry& entry : morva::datagen::manifestData()) {
        if (entry.writer != morva::datagen::Writer::Script) {
            continue;
        }
        for (const Page& page : pagesOf(morva::datagen::storyScript(entry.path))) {
            SCOPED_TRACE(std::string(entry.path) + ": " + platform::toUtf8(page.text));
            display->setSentence(page.size, u"null", KString(page.text), false, true);
            display->update(0);
            std::u16string shown;
            for (const auto& cell : display->getCells()) {
                shown += cell.getCharacter();
            }
            EXPECT_EQ(withoutSpaces(shown), withoutSpaces(page.text));
            const std::vector<std::u16string> lines = splitLines(page.text);
            ASSERT_LE(lines.size(), static_cast<size_t>(SentenceDisplay::MAX_LINES));
            // Text wholly in 「」 or （） has each later line indented by one cell: 「ab+cd」 splits
            // into two lines of 3, and the display must count 3 and then 4.
            const bool indented = (page.text.starts_with(u"「") && page.text.ends_with(u"」")) ||
                                  (page.text.starts_with(u"（") && page.text.ends_with(u"）"));
            for (size_t l = 0; l < lines.size(); ++l) {
                const int indent = l > 0 && indented ? 1 : 0;
                EXPECT_EQ(display->getLineCount(static_cast<int>(l)), static_cast<int>(lines[l].size()) + indent)
                    << "line " << l + 1 << " as the display breaks it";
            }
            EXPECT_LE(display->getTextWidth(), morva::datagen::STORY_TEXT_WIDTH);
            EXPECT_LE(display->getX() + display->getTextWidth(), 800);
            ++checked;
        }
    }
    // Without a floor on the count, a manifest that yielded no pages would pass with nothing
    // checked.
    EXPECT_GT(checked, 19 * morva::datagen::STORY_MIN_PAGES);
}

}  // namespace
