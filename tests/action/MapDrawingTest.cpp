/*
 * Checks what a StageMap puts on screen: the drawing tests build a small room in memory, load it,
 * draw frames on a headless graphics backend and compare single pixels with the colour expected
 * there. The fixture's constructor writes two generated pictures to a scratch folder, a sheet of
 * tiles in distinct colours and a plain background. Other tests look at the loaded pictures, the
 * number of live textures and the exceptions for pictures that cannot be read. Layers are
 * addressed by index: 3 is back-back, 4 back-front, 5 front-back and 6 front-front, drawn in that
 * order.
 */
#include "action/stage/StageMap.h"
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/FileNotFoundException.h"
#include "classlib/excp/IOException.h"
#include "platform/gfx/Device.h"
#include "tests/action/MemoryLines.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"
#include "tools/datagen/MapFile.h"
#include "tools/datagen/Pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using kolt::KString;
using morva::action::stage::StageMap;
using morva::datagen::MapFile;

namespace {

constexpr int kTile = 16;
constexpr int kViewWidth = 96;
constexpr int kViewHeight = 64;
constexpr uint32_t KEY = 0xFFFF00FF;
constexpr uint32_t BACKGROUND = 0xFF203040;

// The body colour of tile k of the sheet.
uint32_t tileColour(int k)
{
    // Red climbs and green falls by 16 per tile, so the 16 tiles all differ: tile 1 is 0xFF1FEF40.
    // k must stay within 0 to 15, or the channels run over into their neighbours.
    return 0xFF000000u | static_cast<uint32_t>((k * 16 + 15) << 16 | (255 - k * 16) << 8 | 0x40);
}

// A sheet of 8 x 2 tiles, each of its own colour with its top-left 4 x 4
// corner in the see-through colour.
morva::datagen::Canvas tileSheet()
{
    morva::datagen::Canvas sheet{8 * kTile, 2 * kTile, {}};
    sheet.pixels.resize(static_cast<size_t>(sheet.width * sheet.height));
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            // Probes at a tile's centre, 8 pixels in, miss this corner and see the body colour;
            // probes within the first 4 pixels both ways see what lies behind.
            const bool corner = x % kTile < 4 && y % kTile < 4;
            const int k = (y / kTile) * 8 + x / kTile;
            sheet.pixels[static_cast<size_t>(y * sheet.width + x)] = corner ? KEY : tileColour(k);
        }
    }
    return sheet;
}

// One colour with the key colour in the top-left pixel, which a background
// (read without a see-through colour) keeps.
morva::datagen::Canvas backgroundPicture()
{
    morva::datagen::Canvas picture{kViewWidth, kViewHeight, {}};
    picture.pixels.assign(static_cast<size_t>(kViewWidth * kViewHeight), BACKGROUND);
    picture.pixels[0] = KEY;
    return picture;
}

class MapDrawingTest : public morva::test::ScratchFolder {
protected:
    MapDrawingTest()
    {
        platform::gfx::PresentParams params;
        params.backBufferWidth = kViewWidth;
        params.backBufferHeight = kViewHeight;
        params.windowed = true;
        device_ = std::make_unique<platform::gfx::Device>(headless().graphicsBackend(), platform::gfx::DeviceType::Hal,
                                                          platform::gfx::VertexProcessing::Hardware, nullptr, params);
        graphics_ = std::make_unique<kolt::dxt::DirectGraphics>(device_.get());
        std::filesystem::create_directories(root() / "image");
        // The sheet holds BMP bytes under a .png name, so these tests need a picture reader that
        // goes by the content.
        writeBytes(root() / "image" / "tiles.png", morva::datagen::encodeBmp(tileSheet()));
        writeBytes(root() / "image" / "back.bmp", morva::datagen::encodeBmp(backgroundPicture()));
    }

    // A 10 x 6 room of 16-pixel tiles with the background and every layer empty.
    static MapFile room()
    {
        MapFile file = morva::datagen::roomWithLayers(10, 6, {}, {});
        file.tileWidth = kTile;
        file.tileHeight = kTile;
        file.background = u"image/back.bmp";
        return file;
    }

    // The fixture writes no data/room.txt; the lines come from memory and the path is only passed
    // along. Pictures are still read from the scratch folder, so a bad one throws out of here and
    // the half-loaded map is freed on the way.
    std::unique_ptr<StageMap> load(const MapFile& file)
    {
        auto map = std::make_unique<StageMap>(kViewWidth, kViewHeight);
        morva::test::MemoryLines lines(morva::datagen::mapFileLines(file));
        map->load(device_.get(), lines, KString(u"data/room.txt"));
        return map;
    }

    // One frame over black: the back half, then the front half.
    const platform::gfx::PixelBuffer& draw(StageMap& map, bool front = true)
    {
        EXPECT_TRUE(device_->clear(0xFF000000));
        EXPECT_TRUE(device_->beginScene());
        graphics_->startSprite();
        // The scene turns centre mode off before both halves; the back half
        // turns it off itself for the background.
        graphics_->setCenterMode(centred_);
        map.drawBack(graphics_.get());
        graphics_->setCenterMode(false);
        if (front) {
            map.drawFront(graphics_.get());
        }
        graphics_->endSprite();
        device_->endScene();
        EXPECT_TRUE(device_->present());
        return headless().graphicsBackend().lastFrame();
    }

    size_t boxCount() { return headless().boxRecorder().records().size(); }

    // Declared before graphics_, which is built on a pointer to it, so the device is destroyed
    // after graphics_.
    std::unique_ptr<platform::gfx::Device> device_;
    std::unique_ptr<kolt::dxt::DirectGraphics> graphics_;
    // Set to true to enter the back half in centre mode, which checks that the background still
    // lands at the top-left corner.
    bool centred_ = false;
};

// Values out of range are expected to be brought into it: alpha 300 becomes 255, -5 becomes 0, and
// a tileCount of 99 becomes the 16 tiles of the sheet.
TEST_F(MapDrawingTest, EveryLayerReadsItsTileSheetAndTheBackgroundIsRead)
{
    MapFile file = room();
    file.layers[3].tileCount = 12;
    file.layers[4].alpha = 128;
    file.layers[5].alpha = 300;
    file.layers[6].alpha = -5;
    file.layers[6].tileCount = 99;
    const auto map = load(file);

    for (const auto* grid : map->getAllGrids()) {
        ASSERT_NE(grid->getTilePicture(), nullptr) << "drawn or not, every layer has its picture";
        EXPECT_EQ(grid->getTilePicture()->getCellWidth(), kTile);
        EXPECT_EQ(grid->getTilePicture()->getCellHeight(), kTile);
    }
    EXPECT_EQ(map->getGrid(StageMap::GRID_BACK_BACK)->getTilePicture()->getFrameCount(), 12);
    EXPECT_EQ(map->getGrid(StageMap::GRID_FRONT_FRONT)->getTilePicture()->getFrameCount(), 16)
        << "no more frames than the sheet has tiles";
    EXPECT_EQ(map->getGrid(StageMap::GRID_BACK_FRONT)->getTilePicture()->getAlpha(), 128);
    EXPECT_EQ(map->getGrid(StageMap::GRID_FRONT_BACK)->getTilePicture()->getAlpha(), 255);
    EXPECT_EQ(map->getGrid(StageMap::GRID_FRONT_FRONT)->getTilePicture()->getAlpha(), 0);
    ASSERT_NE(map->getBackground(), nullptr);
    EXPECT_EQ(map->getBackground()->getWidth(), kViewWidth);
    EXPECT_TRUE(map->drawsBackground());
    map->setBackgroundFlag(false);
    EXPECT_FALSE(map->drawsBackground());
    EXPECT_EQ(boxCount(), 0u);
}

TEST_F(MapDrawingTest, ThePicturesGoWithTheMapAndWithAReplacedLayer)
{
    const auto textures = [this] { return headless().graphicsBackend().live(platform::gfx::Resource::Texture); };
    const int before = textures();
    MapFile file = room();
    file.layers.push_back(file.layers[3]);  // back-back again: the first one is dropped
    auto map = load(file);
    // The file lists eight layers, but the repeated one takes the place of the first, so 7 + 1 = 8
    // textures are expected; a ninth would mean the dropped layer's picture was still alive.
    EXPECT_EQ(textures(), before + 8) << "seven layers and the background";
    map.reset();
    EXPECT_EQ(textures(), before);
}

TEST_F(MapDrawingTest, APictureThatCannotBeReadEndsTheLoad)
{
    writeBytes(root() / "image" / "small.png", morva::datagen::encodeBmp({8, 8, std::vector<uint32_t>(64, KEY)}));
    writeBytes(root() / "image" / "broken.png", "not a picture");
    struct Case {
        const char* name;
        std::function<void(MapFile&)> change;
        // Picks the exception expected: a file that is not there gives FileNotFoundException, one
        // that is there but cannot be used gives IOException.
        bool missing;
    };
    const Case cases[] = {
        {"MissingBackground", [](MapFile& f) { f.background = u"image/none.bmp"; }, true},
        {"MissingCollisionSheet", [](MapFile& f) { f.layers[0].picture = u"image/none.png"; }, true},
        {"MissingFrontSheet", [](MapFile& f) { f.layers[6].picture = u"image/none.png"; }, true},
        {"SheetSmallerThanATile", [](MapFile& f) { f.layers[3].picture = u"image/small.png"; }, false},
        {"BrokenSheet", [](MapFile& f) { f.layers[4].picture = u"image/broken.png"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapFile file = room();
        c.change(file);
        if (c.missing) {
            EXPECT_THROW(load(file), kolt::excp::FileNotFoundException);
        } else {
            EXPECT_THROW(load(file), kolt::excp::IOException);
        }
    }
    EXPECT_EQ(boxCount(), 0u) << "a missing picture is no bad line";
    // Compared with zero, not with an earlier count: each failed load must have released whatever
    // it read before the bad picture.
    EXPECT_EQ(headless().graphicsBackend().live(platform::gfx::Resource::Texture), 0) << "nothing left behind";
}

TEST_F(MapDrawingTest, ANullBackgroundDrawsOnlyTheLayers)
{
    MapFile file = room();
    file.background = u"(null)";
    // Rows come first: rows[0][1] is row 0, column 1, whose centre is the pixel (24, 8).
    file.layers[3].rows[0][1] = 2;
    const auto map = load(file);
    EXPECT_EQ(map->getBackground(), nullptr);
    const auto& frame = draw(*map);
    EXPECT_EQ(frame.at(0, 0), 0xFF000000u);
    EXPECT_EQ(frame.at(kTile + 8, 8), tileColour(2));
}

TEST_F(MapDrawingTest, BackgroundThenBackLayersBehindFrontLayers)
{
    MapFile file = room();
    file.layers[3].rows[0][1] = 1;  // back-back
    file.layers[4].rows[0][1] = 3;  // back-front over it
    file.layers[4].rows[0][2] = 2;  // back-front alone
    file.layers[3].rows[1][0] = 1;  // back-back under both front layers
    file.layers[5].rows[1][0] = 4;  // front-back
    file.layers[6].rows[1][0] = morva::datagen::tileSheetValue(9);  // front-front over it
    file.layers[5].rows[1][1] = 4;  // front-back alone
    const auto map = load(file);

    centred_ = true;
    // Without the front half, the cell at row 1, column 0 must still show tile 1 of back-back. The
    // full frame below shows tile 9 at the same pixel, which proves the order of the two front
    // layers.
    const auto& back = draw(*map, false);
    EXPECT_EQ(back.at(0, 0), KEY) << "the background keeps its top-left pixel";
    EXPECT_EQ(back.at(kTile + 8, 8), tileColour(3));
    EXPECT_EQ(back.at(2 * kTile + 1, 1), BACKGROUND) << "the background through a tile's see-through corner";
    EXPECT_EQ(back.at(2 * kTile + 8, 8), tileColour(2));
    EXPECT_EQ(back.at(8, kTile + 8), tileColour(1)) << "what the objects are drawn over";
    EXPECT_EQ(back.at(kTile + 8, kTile + 8), BACKGROUND);

    const auto& both = draw(*map);
    EXPECT_EQ(both.at(8, kTile + 8), tileColour(9));
    EXPECT_EQ(both.at(kTile + 8, kTile + 8), tileColour(4));
    EXPECT_EQ(both.at(kTile + 8, 8), tileColour(3));
    EXPECT_EQ(both.at(50, 50), BACKGROUND);
}

TEST_F(MapDrawingTest, TheCameraScrollsTheLayersButNotTheBackground)
{
    MapFile file = room();
    for (int column = 0; column < 10; ++column) {
        for (int row = 0; row < 6; ++row) {
            file.layers[3].rows[row][column] = column + 1;
        }
    }
    const auto map = load(file);
    // The map is 96 pixels high and the view 64, so y is held at 96 - 64 = 32, while x = 20 is
    // under its limit of 160 - 96 = 64. The unclamped call then lets the view run 8 pixels past
    // the bottom edge.
    map->setCamera(20, 40);  // column 1 from x = -4, row 2 from y = -8
    EXPECT_EQ(map->getCameraX(), 20);
    EXPECT_EQ(map->getCameraY(), 32) << "clamped to the map's height";
    map->setCameraUnclamped(20, 40);
    const auto& frame = draw(*map);
    // Pixel (x, y) shows the map at (x + 20, y + 40): (0, 0) is map pixel (20, 40), in column 1,
    // whose cells hold 2.
    EXPECT_EQ(frame.at(0, 0), tileColour(2));
    EXPECT_EQ(frame.at(11, 7), tileColour(2));
    EXPECT_EQ(frame.at(12, 0), tileColour(3)) << "column 2 starts at x = 12";
    EXPECT_EQ(frame.at(12, 8), BACKGROUND) << "the see-through corner of column 2, row 3";
    // Six columns from x = -4 would end at x = 92, so pixel 95 needs a seventh: map x 115 is in
    // column 7, which holds 8.
    EXPECT_EQ(frame.at(95, 0), tileColour(8)) << "the extra column closes the right edge";
    EXPECT_EQ(frame.at(20, 55), tileColour(3)) << "the last row ends at y = 55";
    EXPECT_EQ(frame.at(20, 56), BACKGROUND);
}

TEST_F(MapDrawingTest, NegativeCellsEndTheRowAndSkipRows)
{
    MapFile file = room();
    for (int column = 0; column < 10; ++column) {
        for (int row = 0; row < 6; ++row) {
            file.layers[3].rows[row][column] = 5;
        }
    }
    // A cell of -n makes drawing go on n rows further down: from row 0, -3 leads to row 3, and
    // there -1 leads to row 4.
    file.layers[3].rows[0][2] = -3;  // ends row 0 and skips rows 1 and 2
    file.layers[3].rows[3][1] = -1;  // ends row 3
    file.background = u"(null)";
    const auto map = load(file);
    const auto& frame = draw(*map);
    const uint32_t tile = tileColour(5);
    const uint32_t none = 0xFF000000;
    struct Probe {
        int column, row;
        uint32_t colour;
    };
    const Probe probes[] = {{0, 0, tile}, {1, 0, tile}, {2, 0, none}, {5, 0, none}, {0, 1, none},
                            {4, 2, none}, {0, 3, tile}, {1, 3, none}, {3, 3, none}};
    for (const Probe& p : probes) {
        EXPECT_EQ(frame.at(p.column * kTile + 8, p.row * kTile + 8), p.colour) << p.column << "," << p.row;
    }
}

TEST_F(MapDrawingTest, LayerAlphaBlendsAndValuesPastTheTileCountShowTheFirstTile)
{
    MapFile file = room();
    file.layers[4].alpha = 128;
    file.layers[4].rows[0][0] = 6;
    // Value 6 is past these four tiles and must show tile 0; taking the remainder, 6 % 4 = 2,
    // would show tile 2 and fail the test.
    file.layers[3].tileCount = 4;
    file.layers[3].rows[0][1] = 6;  // wraps to tile 0
    file.layers[6].alpha = 0;
    file.layers[6].rows[0][2] = 6;
    const auto map = load(file);
    const auto& frame = draw(*map);

    const uint32_t half = frame.at(8, 8);
    const auto channel = [](uint32_t c, int shift) { return static_cast<int>(c >> shift & 0xFF); };
    for (int shift : {16, 8, 0}) {
        // For red, tile 6 has 111 and the background 32: (111 * 128 + 32 * 127) / 255 = 71. One
        // step either way is allowed for rounding.
        const int expected = (channel(tileColour(6), shift) * 128 + channel(BACKGROUND, shift) * 127) / 255;
        EXPECT_NEAR(channel(half, shift), expected, 1) << shift;
    }
    EXPECT_EQ(frame.at(kTile + 8, 8), tileColour(0));
    EXPECT_EQ(frame.at(2 * kTile + 8, 8), BACKGROUND) << "alpha 0 hides the layer";
}

TEST_F(MapDrawingTest, WithoutTheBackgroundFlagOnlyTheLayersShow)
{
    MapFile file = room();
    file.layers[3].rows[0][0] = 7;
    const auto map = load(file);
    map->setBackgroundFlag(false);
    const auto& frame = draw(*map);
    EXPECT_EQ(frame.at(50, 50), 0xFF000000u);
    EXPECT_EQ(frame.at(8, 8), tileColour(7));
}

// Uses the load that takes no device: the layers have no pictures, and even the background named
// in the file leaves the black of the clear.
TEST_F(MapDrawingTest, ARoomReadWithoutADeviceDrawsNothing)
{
    MapFile file = room();
    file.layers[3].rows[0][0] = 7;
    StageMap map(kViewWidth, kViewHeight);
    morva::test::MemoryLines lines(morva::datagen::mapFileLines(file));
    map.load(lines, KString(u"data/room.txt"));
    EXPECT_EQ(map.getGrid(StageMap::GRID_BACK_BACK)->getTilePicture(), nullptr);
    EXPECT_EQ(draw(map).at(8, 8), 0xFF000000u);
}

}  // namespace
