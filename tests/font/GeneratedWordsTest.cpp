#include "tests/support/DataSetWords.h"
#include "tools/datagen/DataSetArt.h"
#include "tools/datagen/Lettering.h"
#include "tools/datagen/StageLooks.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

std::unique_ptr<morva::datagen::FontLettering> gameFace()
{
    std::unique_ptr<morva::datagen::FontLettering> lettering = morva::datagen::FontLettering::open();
    const char* ci = std::getenv("CI");
    if (!lettering && ci != nullptr && std::strcmp(ci, "true") == 0) {
        ADD_FAILURE() << "IPAGothic is missing (scripts/install-deps installs fonts-ipafont-gothic)";
    }
    return lettering;
}

// The generator's Japanese words in the game's face: every picture a player
// reads carries them whole inside its place, as the stand-in lettering does.
TEST(GeneratedWords, InTheGamesFaceStayInsideTheirPictures)
{
    const std::unique_ptr<morva::datagen::FontLettering> lettering = gameFace();
    if (!lettering) {
        GTEST_SKIP() << "IPAGothic is not installed";
    }
    for (std::string_view path : morva::test::picturesAPlayerReads()) {
        const std::vector<std::string> faults = morva::test::wordFaults(morva::test::pictureEntry(path), *lettering, true);
        std::string text;
        for (const std::string& fault : faults) {
            text += "\n  " + fault;
        }
        EXPECT_TRUE(faults.empty()) << path << text;
    }
}

}  // namespace

namespace {

// In the game's face each node's explanation on the map names its stage in
// Japanese.
TEST(GeneratedWords, EachNodesExplanationNamesItsStageInJapanese)
{
    const std::unique_ptr<morva::datagen::FontLettering> lettering = gameFace();
    if (!lettering) {
        GTEST_SKIP() << "IPAGothic is not installed";
    }
    for (const morva::datagen::StageLook& look : morva::datagen::stageLooks()) {
        const std::string path = "image/stage/stage_select_exp_" + look.explanation + ".kte";
        std::vector<morva::datagen::WordPlacement> placements;
        morva::datagen::drawPicture(morva::test::pictureEntry(path), *lettering, &placements);
        EXPECT_TRUE(std::any_of(placements.begin(), placements.end(),
                                [&](const auto& placed) { return placed.text == look.name.japanese; }))
            << path;
    }
}

}  // namespace

namespace {

// The save and load questions write their two answers at one size in the
// game's face (where the longer one would be shrunk to fit its place).
TEST(GeneratedWords, TheQuestionsAnswerAtOneSize)
{
    const std::unique_ptr<morva::datagen::FontLettering> lettering = gameFace();
    if (!lettering) {
        GTEST_SKIP() << "IPAGothic is not installed";
    }
    for (const char* path : {"image/save/save_confirm_dialog_save.kte", "image/save/save_confirm_dialog_load.kte"}) {
        SCOPED_TRACE(path);
        std::vector<morva::datagen::WordPlacement> placements;
        morva::datagen::drawPicture(morva::test::pictureEntry(path), *lettering, &placements);
        std::vector<int32_t> heights;
        for (const morva::datagen::WordPlacement& placed : placements) {
            if (placed.text == u"はい" || placed.text == u"いいえ") {
                heights.push_back(placed.letters.height);
            }
        }
        ASSERT_EQ(heights.size(), 2u);
        EXPECT_EQ(heights[0], heights[1]);
    }
}

}  // namespace
