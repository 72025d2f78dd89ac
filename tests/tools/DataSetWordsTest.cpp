#include "platform/core/TextCodec.h"
#include "tests/support/DataSetWords.h"
#include "tools/datagen/DataSetArt.h"
#include "tools/datagen/Lettering.h"
#include "tools/datagen/ScreenArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace morva::datagen;
using morva::test::pictureEntry;
using morva::test::picturesAPlayerReads;
using morva::test::wordFaults;

std::string joined(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults) {
        text += "\n  " + fault;
    }
    return text;
}

// Every picture that tells a player what to choose carries its words, in
// the stand-in lettering too, each text whole inside the place it was given
// and inside its picture (and the state of a two-state picture).
TEST(DataSetWords, EveryPictureAPlayerReadsCarriesItsWordsInsideIt)
{
    PixelLettering lettering;
    for (std::string_view path : picturesAPlayerReads()) {
        const std::vector<std::string> faults = wordFaults(pictureEntry(path), lettering, true);
        EXPECT_TRUE(faults.empty()) << path << joined(faults);
    }
}

// Any other picture with words (panels named after their file, digits, the
// HUD's names) keeps them inside it as well.
TEST(DataSetWords, NoPictureWritesOutsideItself)
{
    PixelLettering lettering;
    for (const PictureEntry& entry : manifestPictures()) {
        if (entry.art != Art::Menu && entry.art != Art::Hud) {
            continue;
        }
        const std::vector<std::string> faults = wordFaults(entry, lettering, false);
        EXPECT_TRUE(faults.empty()) << entry.path << joined(faults);
    }
}

// No picture shows a player the name of a file, as a stand-in label would:
// no text any picture writes is a file name made of several words or with a
// number, or the picture's own name when it is a figure or a tile, or ends in
// a picture's extension. (A word such as PAUSE may name a file and a choice
// alike.) Only menus, the head-up display, enemies and tiles fall back on
// such a label.
TEST(DataSetWords, NoPictureShowsAFileName)
{
    const auto upper = [](std::u16string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; });
        return text;
    };
    const auto nameOf = [&](std::string_view path) {
        const std::string_view file = path.substr(path.find_last_of('/') + 1);
        return upper(platform::fromUtf8(file.substr(0, file.find('.'))));
    };
    std::set<std::u16string> fileNames;
    for (const PictureEntry& entry : manifestPictures()) {
        const std::u16string name = nameOf(entry.path);
        if (std::any_of(name.begin(), name.end(), [](char16_t c) { return c == u'_' || (c >= u'0' && c <= u'9'); })) {
            fileNames.insert(name);
        }
    }
    PixelLettering lettering;
    for (const PictureEntry& entry : manifestPictures()) {
        const bool figure = entry.art == Art::Enemy || entry.art == Art::Tile;
        if (!figure && entry.art != Art::Menu && entry.art != Art::Hud) {
            continue;
        }
        std::vector<WordPlacement> placements;
        drawPicture(entry, lettering, &placements);
        for (const WordPlacement& placed : placements) {
            const std::u16string text = upper(placed.text);
            EXPECT_EQ(fileNames.count(text), 0u) << entry.path;
            EXPECT_FALSE(figure && text == nameOf(entry.path)) << entry.path;
            EXPECT_EQ(text.find(u".KTE"), std::u16string::npos) << entry.path;
            EXPECT_EQ(text.find(u".KSF"), std::u16string::npos) << entry.path;
        }
    }
}

// The map's explanation slides in at the top-left of the screen; its words
// lie below every node of the map, so none is hidden.
TEST(DataSetWords, TheMapsExplanationsLeaveTheNodesInView)
{
    double lowestNode = 0;
    for (int32_t node : {0, 1, 2, 3, 4, 5, 6, 7, 101, 102, 103, 104}) {
        lowestNode = std::max(lowestNode, mapNodeCentre(node).y);
    }
    ASSERT_GT(lowestNode, 400);
    PixelLettering lettering;
    for (std::string_view path : picturesAPlayerReads()) {
        if (!path.starts_with("image/stage/stage_select_exp_")) {
            continue;
        }
        std::vector<WordPlacement> placements;
        const platform::gfx::Image image = drawPicture(pictureEntry(path), lettering, &placements);
        ASSERT_FALSE(placements.empty()) << path;
        for (const WordPlacement& placed : placements) {
            EXPECT_GT(placed.letters.y, lowestNode + 16) << path;
        }
        // See-through above the board.
        EXPECT_EQ(image.at(static_cast<int32_t>(mapNodeCentre(1).x), static_cast<int32_t>(mapNodeCentre(1).y)) >> 24, 0u)
            << path;
    }
}

// The talk window hangs a third below the screen's edge (its top at
// 600 - 2h/3 + 10); the sentence starts 25 pixels below that with the
// speaker's line (23 pixels and a gap of 5) and then three lines of the
// normal size (21 pixels, 5 between them). All three must end on the screen.
TEST(DataSetWords, TheTalkWindowHoldsThreeLinesOnTheScreen)
{
    constexpr int32_t SCREEN_HEIGHT = 600;
    constexpr int32_t SPEAKER_LINE = 23, NORMAL_LINE = 21, GAP = 5;
    const PictureEntry& talk = pictureEntry("image/talk_area.kte");
    const int32_t top = SCREEN_HEIGHT - 2 * talk.height / 3 + 10;
    const int32_t textTop = top + 25;
    const int32_t thirdLineBottom = textTop + SPEAKER_LINE + GAP + 3 * NORMAL_LINE + 2 * GAP;
    EXPECT_LE(thirdLineBottom, SCREEN_HEIGHT) << "the third line is cut off";
    // The page mark stands at the bottom right of the three lines.
    EXPECT_LE(textTop + 3 * SPEAKER_LINE + 10 + SPEAKER_LINE, SCREEN_HEIGHT);
    EXPECT_EQ(talk.width, 800);
}

// The stand-in lettering writes every capital, digit and sign it knows as
// its own glyph, none as the box it shows for a character it lacks.
TEST(DataSetWords, TheStandInLetteringKnowsItsCharacters)
{
    PixelLettering lettering;
    const platform::gfx::Image unknown = lettering.line(u"\u3042", 9, 0xFFFFFFFFu);
    for (char16_t ch : std::u16string_view(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./()!?:+='%&<>,")) {
        EXPECT_NE(lettering.line(std::u16string(1, ch), 9, 0xFFFFFFFFu), unknown) << static_cast<char>(ch);
    }
    EXPECT_EQ(lettering.line(u"a", 9, 0xFFFFFFFFu), lettering.line(u"A", 9, 0xFFFFFFFFu));
    EXPECT_EQ(lettering.line(u"AB", 18, 0xFFFFFFFFu).height, 18);
}

}  // namespace
