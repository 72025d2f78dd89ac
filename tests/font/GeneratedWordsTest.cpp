#include "tests/support/DataSetWords.h"
#include "tools/datagen/Lettering.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// The generator's Japanese words in the game's face: every picture a player
// reads carries them whole inside its place, as the stand-in lettering does.
TEST(GeneratedWords, InTheGamesFaceStayInsideTheirPictures)
{
    const std::unique_ptr<morva::datagen::FontLettering> lettering = morva::datagen::FontLettering::open();
    if (!lettering) {
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::strcmp(ci, "true") == 0) {
            FAIL() << "IPAGothic is missing (scripts/install-deps installs fonts-ipafont-gothic)";
        }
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
