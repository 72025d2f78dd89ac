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
