#include "platform/core/TextCodec.h"
#include "tests/support/DataSetWords.h"
#include "tools/datagen/DataSetArt.h"
#include "tools/datagen/DataSetManifest.h"
#include "tools/datagen/Lettering.h"
#include "tools/datagen/Music.h"
#include "tools/datagen/Paint.h"
#include "tools/datagen/StageLayouts.h"
#include "tools/datagen/StageLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

using namespace morva::datagen;
using platform::gfx::Image;

Image drawn(std::string_view path)
{
    PixelLettering lettering;
    return drawPicture(morva::test::pictureEntry(path), lettering);
}

double distance(uint32_t a, uint32_t b)
{
    double sum = 0;
    for (const int shift : {16, 8, 0}) {
        const double d = static_cast<double>(a >> shift & 0xFF) - static_cast<double>(b >> shift & 0xFF);
        sum += d * d;
    }
    return std::sqrt(sum);
}

// How far apart two pictures of one size look: the mean colour distance of
// their 8 x 6 blocks, so that a shifted detail counts little and a changed
// place much.
double apart(const Image& a, const Image& b)
{
    const Image small = shrunk(a, 8, 6), other = shrunk(b, 8, 6);
    double sum = 0;
    for (size_t i = 0; i < small.pixels.size(); ++i) {
        sum += distance(small.pixels[i], other.pixels[i]);
    }
    return sum / static_cast<double>(small.pixels.size());
}

// The mean colour of a box of the picture.
uint32_t meanOf(const Image& image, const Box& box)
{
    Image part(box.width, box.height);
    for (int32_t y = 0; y < box.height; ++y) {
        for (int32_t x = 0; x < box.width; ++x) {
            part.at(x, y) = image.at(box.x + x, box.y + y);
        }
    }
    return shrunk(part, 1, 1).at(0, 0);
}

// The lines of a room file: string records, or CP932 text whose lines (the
// paths among them) are plain ASCII.
std::vector<std::string> roomLines(const std::string& bytes, bool records)
{
    std::vector<std::string> lines;
    if (!records) {
        for (size_t at = 0; at < bytes.size();) {
            const size_t end = bytes.find("\r\n", at);
            lines.push_back(bytes.substr(at, end - at));
            at = end == std::string::npos ? bytes.size() : end + 2;
        }
        return lines;
    }
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])); };
    for (size_t at = 0; at + 4 <= bytes.size();) {
        const uint32_t units = byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24;
        at += 4;
        std::u16string line;
        for (uint32_t i = 0; i < units && at + 1 < bytes.size(); ++i, at += 2) {
            line.push_back(static_cast<char16_t>(byte(at) | byte(at + 1) << 8));
        }
        lines.push_back(platform::toUtf8(line));
    }
    return lines;
}

TEST(StageLooks, EveryNodeOfTheMapAndEveryStageListHasOne)
{
    std::set<int32_t> nodes;
    for (const StageLook& look : stageLooks()) {
        EXPECT_TRUE(nodes.insert(look.node).second) << look.key;
        EXPECT_EQ(lookOfNode(look.node), &look);
        for (const std::string& list : look.lists) {
            EXPECT_NE(findStagePlan(list), nullptr) << list;
        }
    }
    EXPECT_EQ(nodes, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 101, 102, 103, 104}));
    for (const StagePlan& plan : stagePlans()) {
        EXPECT_NE(lookOfList(plan.listPath), nullptr) << plan.listPath;
    }
}

// Every room of a stage shows the stage's own backdrop behind it and its own
// tiles in every layer.
TEST(StageLooks, EveryRoomNamesItsStagesBackdropAndTiles)
{
    for (const StagePlan& plan : stagePlans()) {
        const StageLook* look = lookOfList(plan.listPath);
        ASSERT_NE(look, nullptr) << plan.listPath;
        for (size_t i = 0; i < plan.rooms.size(); ++i) {
            SCOPED_TRACE(plan.roomPath(i));
            int layers = 0;
            bool background = false;
            for (const std::string& line : roomLines(encodeRoom(plan, i), plan.roomExtension == ".dat")) {
                if (line.starts_with("background:")) {
                    EXPECT_EQ(line, "background:" + look->backdrop);
                    background = true;
                } else if (line.starts_with("layer")) {
                    EXPECT_NE(line.find(":" + look->tilePicture), std::string::npos) << line;
                    ++layers;
                }
            }
            EXPECT_TRUE(background);
            EXPECT_EQ(layers, 7);
        }
    }
}

// No stage looks like another: each pair of backdrops differs across the
// picture (the night scenes, all dark, lie closest), and each pair of tile
// sheets in the colour of the ground's face or of its walkable top.
TEST(StageLooks, NoTwoStagesLookAlike)
{
    std::vector<Image> backdrops;
    std::vector<std::pair<uint32_t, uint32_t>> grounds;  // face, top
    for (const StageLook& look : stageLooks()) {
        backdrops.push_back(drawn(look.backdrop));
        const Image tiles = drawn(look.tilePicture);
        const Box solid{64, 0, 32, 32};  // the sheet's cell 2: solid ground
        grounds.emplace_back(meanOf(tiles, {solid.x, solid.y + 6, solid.width, solid.height - 6}),
                             meanOf(tiles, {solid.x, solid.y, solid.width, 4}));
    }
    const auto& looks = stageLooks();
    for (size_t a = 0; a < looks.size(); ++a) {
        for (size_t b = a + 1; b < looks.size(); ++b) {
            SCOPED_TRACE(looks[a].key + " and " + looks[b].key);
            EXPECT_GT(apart(backdrops[a], backdrops[b]), 20.0);
            EXPECT_GT(std::max(distance(grounds[a].first, grounds[b].first), distance(grounds[a].second, grounds[b].second)),
                      40.0);
        }
    }
}

// Every stage plays a tune of its own make (the music tests keep any two of
// them apart); only the herb garden and the two shadows' gardens share the
// file their scenes all play.
TEST(StageLooks, EachStagePlaysItsOwnTune)
{
    std::map<std::string, std::set<std::string>> players;
    const auto& sounds = manifestSounds();
    for (const StageLook& look : stageLooks()) {
        players[look.music].insert(look.key);
        EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [&](const SoundEntry& s) { return s.path == look.music; }))
            << look.music;
        EXPECT_NE(tuneStyleOf(look.music), nullptr) << look.music;
    }
    for (const auto& [music, keys] : players) {
        EXPECT_TRUE(keys.size() == 1 || music == "sound/herb_stage.mid") << music;
    }
    EXPECT_EQ(players["sound/herb_stage.mid"], (std::set<std::string>{"herb", "white", "black"}));
}

// Each node's explanation on the map, and each stage's opening banner,
// names the stage.
TEST(StageLooks, EveryNodesExplanationAndBannerNameItsStage)
{
    PixelLettering lettering;
    for (const StageLook& look : stageLooks()) {
        std::vector<std::string> pictures{"image/stage/stage_select_exp_" + look.explanation + ".kte"};
        if (!look.banner.empty()) {
            pictures.push_back(look.banner);
        }
        for (const std::string& path : pictures) {
            std::vector<WordPlacement> placements;
            drawPicture(morva::test::pictureEntry(path), lettering, &placements);
            EXPECT_TRUE(std::any_of(placements.begin(), placements.end(),
                                    [&](const WordPlacement& p) { return p.text == look.name.standIn; }))
                << path;
        }
    }
}

}  // namespace
