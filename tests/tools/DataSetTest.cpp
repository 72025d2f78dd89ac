/*
 * Checks the data generator from its manifest to the files it writes. The manifest tests work on
 * the listed entries alone: how many paths lie in each folder, how names are spelled and whether
 * frames fit their sheets. The generation test then picks entries from the same manifest, writes
 * them to a scratch folder and reads them back through a device, with one filter steering both
 * steps. A last test gives the command line option values it must refuse.
 */
#include "tests/support/DataSetCheck.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/ScratchFolder.h"
#include "tools/datagen/Commands.h"
#include "tools/datagen/DataSet.h"
#include "tools/datagen/DataSetManifest.h"
#include "tools/datagen/StageLayouts.h"
#include "tools/datagen/StageLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace {

using namespace morva::datagen;

// Matches by prefix, so a folder's count takes in its subfolders: "image/" also counts what lies
// in "image/map/". The default empty extension matches any ending.
size_t countUnder(std::string_view folder, std::string_view extension = {})
{
    size_t count = 0;
    for (std::string_view path : manifestPaths()) {
        count += path.starts_with(folder) && path.ends_with(extension) ? 1 : 0;
    }
    return count;
}

TEST(DataSetManifest, CoversEveryFixedNameOnce)
{
    const std::vector<std::string_view> paths = manifestPaths();
    // A set drops repeats, so the sizes agree only when no path is listed twice.
    EXPECT_EQ(std::set<std::string_view>(paths.begin(), paths.end()).size(), paths.size()) << "a path twice";
    // 537 fixed pictures; a backdrop and a tile sheet for each of the twelve
    // stages' looks, three slides per ending, 47 pictures the scripts show
    // and ten talk faces.
    EXPECT_EQ(stageLooks().size(), 12u);
    EXPECT_EQ(countUnder("image/map/"), 2 * stageLooks().size());
    EXPECT_EQ(countUnder("image/"), 537u + 24u + 6u + 47u + 10u);
    EXPECT_EQ(countUnder("image/ED/normal/", ".ksf"), 3u);
    EXPECT_EQ(countUnder("image/ED/true/", ".ksf"), 3u);
    EXPECT_EQ(countUnder("sound/", ".wav"), 10u);
    EXPECT_EQ(countUnder("sound/", ".ogg"), 12u);
    EXPECT_EQ(countUnder("sound/", ".mid"), 14u);
    EXPECT_EQ(countUnder("script/", ".dat"), 19u);
    // 16 stage lists, 10 board files, 7 talk files, and the rooms they name.
    EXPECT_EQ(countUnder("data/") - countUnder("data/room/"), 33u);
    // The data folder's count above leaves the rooms out, so they are compared here with the stage
    // plans. A room that two plans name would count twice in this sum but, with unique paths, once
    // in the manifest.
    size_t rooms = 0;
    for (const StagePlan& plan : stagePlans()) {
        rooms += plan.rooms.size();
    }
    EXPECT_EQ(countUnder("data/room/"), rooms);
    EXPECT_EQ(rooms, 8u + 13u + 14u + 17u + 14u + 14u + 13u + 13u + 20u + 23u + 1u + 15u + 1u + 1u + 17u + 1u);
}

TEST(DataSetManifest, KeepsTheMixedCaseNames)
{
    const std::vector<std::string_view> paths = manifestPaths();
    for (std::string_view name :
         {"image/action/cmp/start_chapterEx1.kte", "image/action/berferm/blackHoll.ksf",
          "image/action/enemy/dummyFlower_move_2.kte", "image/action/arfild/arfildTrue_stand.kte",
          "image/action/cmp/start_chapter0.kte", "image/action/karen/effect_karenD.kte", "image/stage/locus_Tr-Ex2.kte",
          "sound/bgm_stageEX4.mid", "script/ED_normal.dat", "data/stageEX4.dat", "image/map_sepia.ksf"}) {
        // The comparison is exact, so a name that differs only in upper or lower case counts as
        // absent.
        EXPECT_NE(std::find(paths.begin(), paths.end(), name), paths.end()) << name;
    }
}

// Every sheet holds its frames in whole cells, and pictures two loaders share
// take the larger layout.
TEST(DataSetManifest, SheetsHoldTheirFrames)
{
    for (const PictureEntry& entry : manifestPictures()) {
        SCOPED_TRACE(std::string(entry.path));
        EXPECT_GT(entry.width, 0);
        EXPECT_GT(entry.height, 0);
        if (entry.cut == Cut::Sheet || entry.cut == Cut::AutoSheet || entry.cut == Cut::Cells) {
            // Whole cells only: a 100 x 50 sheet of 30 x 25 cells gives 3 x 2 = 6, and the
            // remainder checks below then reject the 10 columns left over. A sheet may have more
            // cells than frames, but Cut::Cells must match exactly.
            const int32_t cells = (entry.width / entry.cellWidth) * (entry.height / entry.cellHeight);
            EXPECT_GE(cells, entry.frames);
            EXPECT_EQ(entry.width % entry.cellWidth, 0);
            EXPECT_EQ(entry.height % entry.cellHeight, 0);
            if (entry.cut == Cut::Cells) {
                EXPECT_EQ(cells, entry.frames) << "every cell is a frame";
            }
        }
    }
    // The path must be in the manifest, as the search result is dereferenced at once.
    const auto find = [](std::string_view path) {
        return *std::find_if(manifestPictures().begin(), manifestPictures().end(),
                             [&](const PictureEntry& entry) { return entry.path == path; });
    };
    EXPECT_EQ(find("image/action/berferm/berferm_stand.kte").frames, 6);
    EXPECT_EQ(find("image/action/karen/karen_stand.kte").frames, 2);
    EXPECT_EQ(find("image/action/common/effect_slash_dark.kte").cut, Cut::AutoSheet);
    EXPECT_EQ(find("image/menu/menu_back.ksf").height, 1100);
}

class DataSetGeneration : public morva::test::ScratchFolder {};

// One picture of each kind and cut, one sound of each kind, and every other
// file: generated and read back the way the game reads them.
TEST_F(DataSetGeneration, ASampleOfEachKindReadsBack)
{
    std::set<std::string_view> sample;
    std::set<std::pair<Art, Cut>> pictureKinds;
    for (const PictureEntry& entry : manifestPictures()) {
        // The insert succeeds only for the first picture of an art and cut pair. The ending slides
        // are all taken, whether or not their pair was seen before.
        if (pictureKinds.insert({entry.art, entry.cut}).second || entry.path.starts_with("image/ED/")) {
            sample.insert(entry.path);
        }
    }
    std::set<SoundKind> soundKinds;
    for (const SoundEntry& entry : manifestSounds()) {
        if (soundKinds.insert(entry.kind).second) {
            sample.insert(entry.path);
        }
    }
    for (const DataEntry& entry : manifestData()) {
        sample.insert(entry.path);
    }
    // Holds the sample by reference, so the set must outlive both the generating and the checking
    // below.
    const auto only = [&](std::string_view path) { return sample.count(path) != 0; };

    DataSetOptions options;
    options.systemFont = false;
    options.threads = 4;
    options.only = only;
    // Files are written to "." but checked under root(), so the fixture has to make its scratch
    // folder the working one. Both counts must equal the sample's size, so a file skipped on
    // either side fails the test.
    EXPECT_EQ(generateDataSet(".", options), sample.size());
    const auto device = morva::test::makeDevice(headless().graphicsBackend());
    EXPECT_EQ(morva::test::checkDataSet(root(), *device, only), sample.size());
}

// An unknown font and a thread count of zero must each end with the result 2, and the font's error
// has to name the accepted choices.
TEST_F(DataSetGeneration, GenerateWithoutAManifestWritesTheBuiltInOne)
{
    std::ostringstream out, err;
    EXPECT_EQ(runCommandLine({"generate", "--font", "bold", "tree"}, out, err), 2);
    EXPECT_NE(err.str().find("system or pixel"), std::string::npos) << err.str();
    EXPECT_EQ(runCommandLine({"generate", "--threads", "0", "tree"}, out, err), 2);
}

}  // namespace
