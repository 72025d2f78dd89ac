/*
 * Renders a generated room with a scripted character on the headless graphics backend and compares
 * the last frame with a stored picture. The pictures are painted by formulas, encoded into the
 * scratch folder and read back through the game's own map and picture loading. The fixture sets up
 * the device and the files; play() then moves the character and the camera frame by frame and
 * draws once at the end. A change to the formulas, the room, the script or the frame count can
 * alter the result, and then the stored picture and its hash have to be renewed together.
 */
#include "action/obj/ObjectSteps.h"
#include "action/obj/TexturePicture.h"
#include "action/stage/StageMap.h"
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/ImageContainer.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/ImageDecoder.h"
#include "platform/headless/HeadlessGraphics.h"
#include "tests/action/FakeWorld.h"
#include "tests/action/TestChara.h"
#include "tests/support/ScratchFolder.h"
#include "tools/datagen/MapFile.h"
#include "tools/datagen/Pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

using kolt::KString;
using morva::action::obj::MS_JUMP;
using morva::action::obj::MS_STAND;
using morva::action::obj::ObjectSteps;
using morva::action::stage::StageMap;
using morva::datagen::Canvas;

namespace {

// The reviewed frame of the room below. To renew it after a deliberate
// change, look at the render the failure names and copy it over this file.
constexpr const char* kGolden = MORVA_TESTS_DIR "/action/golden/debug-room.png";
// The hash is checked apart from the picture, so renewing only one of the two still fails. The
// failure message prints the new value in hexadecimal.
constexpr uint64_t kGoldenHash = 0xaf5d4a49c1676c0bull;

// With 32-pixel tiles the view covers 10 columns and 7.5 rows, less than half the width of the
// 24-column room, which leaves the camera room to move.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kTile = 32;
constexpr uint32_t KEY = 0xFFFF00FF;

// Packs an opaque colour as alpha, red, green, blue from the top byte down. Channels are clamped
// first, so none can spill into its neighbour: rgb(300, -5, 16) gives 0xFFFF0010.
uint32_t rgb(int r, int g, int b)
{
    const auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
}

Canvas blank(int width, int height, uint32_t colour)
{
    return Canvas{width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), colour)};
}

uint32_t& at(Canvas& canvas, int x, int y)
{
    // Pixels are stored row by row. The coordinates have to lie inside the canvas: an x equal to
    // the width would land on the start of the next row.
    return canvas.pixels[static_cast<size_t>(y * canvas.width + x)];
}

// The tiles of the room, 8 to a row; tile 0 is all see-through, so the
// sheet's top-left pixel names the key.
enum Tile { NONE, BRICK, GRASS, PLANK, BACK_WALL, WINDOW, BUSH, FENCE, RAMP };

Canvas tileSheet()
{
    Canvas sheet = blank(8 * kTile, 2 * kTile, KEY);
    // The colour functions get coordinates within the tile, from 0 to 31, and paint moves them to
    // the tile's cell. RAMP is tile 8, so its cell starts at x 0, y 32, the second row of the
    // sheet.
    const auto paint = [&sheet](int tile, auto colourAt) {
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                at(sheet, (tile % 8) * kTile + x, (tile / 8) * kTile + y) = colourAt(x, y);
            }
        }
    };
    paint(BRICK, [](int x, int y) {
        // Every eighth row is a mortar line. The upright joints repeat every 16 pixels and shift
        // by 8 in odd courses: x 15 and 31 in the first course, x 7 and 23 in the second.
        const bool mortar = y % 8 == 7 || (x + (y / 8 % 2) * 8) % 16 == 15;
        return mortar ? rgb(90, 80, 70) : rgb(150 + (x * 3 + y * 5) % 20, 70, 50);
    });
    paint(GRASS, [](int x, int y) {
        // The remainder runs through 0, 1, 2 from column to column, so the grass is 6, 7 or 8
        // pixels deep and has a ragged edge.
        return y < 6 + (x * 7 % 3) ? rgb(60, 170 + x % 4 * 10, 60) : rgb(120 + (x ^ y) % 16, 85, 50);
    });
    paint(PLANK, [](int x, int y) { return y < 10 ? (x % 16 == 0 ? rgb(90, 60, 30) : rgb(180, 130, 70)) : KEY; });
    paint(BACK_WALL, [](int x, int y) { return (x / 16 + y / 16) % 2 ? rgb(60, 60, 80) : rgb(70, 70, 95); });
    paint(WINDOW, [](int x, int y) {
        const bool frame = x < 3 || x > 28 || y < 3 || y > 28 || x == 15 || x == 16 || y == 15 || y == 16;
        return frame ? rgb(200, 190, 150) : rgb(40, 60, 120 + y * 3);
    });
    paint(BUSH, [](int x, int y) {
        // The centre is low in the tile, so the circle of radius 14 is cut off by the lower edge
        // and the bush seems to stand on the ground.
        const double d = std::hypot(x - 15.5, y - 24.0);
        return d < 14 ? rgb(30, 110 + static_cast<int>(d * 5), 40) : KEY;
    });
    paint(FENCE, [](int x, int y) { return (x % 8 < 3 || (y > 8 && y < 13)) && y > 4 ? rgb(230, 230, 220) : KEY; });
    // Column 0 is filled only in row 31 and column 31 from top to bottom, so the slope rises to
    // the right.
    paint(RAMP, [](int x, int y) { return y >= kTile - 1 - x ? rgb(120 + (x ^ y) % 16, 85, 50) : KEY; });
    return sheet;
}

// A sky darkening upwards with a sun; the room does not scroll it.
Canvas sky()
{
    // The picture is as large as the view, so it fills the frame without scrolling.
    Canvas picture = blank(kWidth, kHeight, 0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool sun = std::hypot(x - 250, y - 50) < 22;
            at(picture, x, y) = sun ? rgb(255, 230, 120) : rgb(60 + y / 3, 110 + y / 3, 200 + y / 6);
        }
    }
    return picture;
}

// Frames of a figure 20 wide and 40 high in the middle of 64 x 64 cells,
// its legs apart in odd frames.
Canvas figure(int frames, uint32_t shirt)
{
    Canvas sheet = blank(64 * frames, 64, KEY);
    for (int f = 0; f < frames; ++f) {
        for (int y = 12; y < 52; ++y) {
            for (int x = 22; x < 42; ++x) {
                uint32_t colour = KEY;
                if (y < 24) {
                    colour = std::hypot(x - 31.5, y - 18) < 6.5 ? rgb(240, 200, 160) : KEY;
                } else if (y < 40) {
                    colour = shirt;
                } else {
                    const bool apart = f % 2 == 1;
                    // Legs apart cover x 22 to 27 and 36 to 41, legs together 25 to 29 and 34 to
                    // 38. A walking figure thus differs between even and odd frames, and a wrong
                    // frame shows in the picture.
                    const bool leg = apart ? (x < 28 || x > 35) : (x > 24 && x < 30) || (x > 33 && x < 39);
                    colour = leg ? rgb(40, 40, 90) : KEY;
                }
                at(sheet, f * 64 + x, y) = colour;
            }
        }
        // Painted after the loops, which would otherwise cover it with the colour of the head.
        // Being off centre, it also shows whether the figure is mirrored.
        at(sheet, f * 64 + 35, 17) = rgb(0, 0, 0);  // the eye looks right
    }
    return sheet;
}

// The world reads the pictures the test wrote, as the stage's texture map does.
class PictureWorld : public morva::test::FakeWorld {
public:
    explicit PictureWorld(platform::gfx::Device* device) : device_(device) {}
    std::unique_ptr<IPicture> readPicture(const KString& path, int32_t cellWidth, int32_t cellHeight,
                                          int32_t frameCount) override
    {
        return morva::action::obj::TexturePicture::read(device_, path, cellWidth, cellHeight, frameCount);
    }

private:
    // Not owned: the device belongs to the fixture and has to outlive this world.
    platform::gfx::Device* device_;
};

// A generated room: a sky, a brick house behind, a fence and a bush in
// front, floor, a ramp, a plank and a wall; a character walked and jumped
// through it by a script, the camera following it.
class DebugRoomFrameTest : public morva::test::ScratchFolder {
protected:
    DebugRoomFrameTest()
    {
        platform::gfx::PresentParams params;
        params.backBufferWidth = kWidth;
        params.backBufferHeight = kHeight;
        params.windowed = true;
        device_ = std::make_unique<platform::gfx::Device>(headless().graphicsBackend(), platform::gfx::DeviceType::Hal,
                                                          platform::gfx::VertexProcessing::Hardware, nullptr, params);
        graphics_ = std::make_unique<kolt::dxt::DirectGraphics>(device_.get());
        // The pictures come first because writePictures also makes the data folder that the room
        // file goes into.
        writePictures();
        writeBytes(root() / "data" / "room.dat", morva::datagen::encodeMapFile(morva::datagen::mapFileLines(room()), true));
    }

    void writePictures()
    {
        std::filesystem::create_directories(root() / "image" / "stage");
        std::filesystem::create_directories(root() / "image" / "test");
        std::filesystem::create_directories(root() / "data");
        writeBytes(root() / "image" / "stage" / "tiles.bmp", morva::datagen::encodeBmp(tileSheet()));
        writeBytes(root() / "image" / "stage" / "sky.bmp", morva::datagen::encodeBmp(sky()));
        const struct {
            const char* name;
            Canvas picture;
        } character[] = {
            {"stand.kte", figure(4, rgb(200, 40, 40))}, {"walk.kte", figure(4, rgb(200, 40, 40))},
            {"up.kte", figure(1, rgb(230, 120, 40))},   {"down.kte", figure(1, rgb(230, 160, 40))},
            {"damage.kte", figure(1, rgb(255, 255, 255))}, {"dead.kte", figure(1, rgb(80, 80, 80))},
        };
        for (const auto& c : character) {
            // The span below only points into this string, so it has to stay alive until the
            // container is encoded.
            const std::string bmp = morva::datagen::encodeBmp(c.picture);
            // The key is derived from the relative path, while the file itself is written under
            // root().
            const KString path = KString::fromUtf8(std::string("image/test/") + c.name);
            const std::vector<uint8_t> container = kolt::dxt::material::ImageContainer::encodePicture(
                std::span(reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size()),
                kolt::dxt::material::ImageContainer::keyFor(path), path);
            writeBytes(root() / "image" / "test" / c.name, std::string(container.begin(), container.end()));
        }
    }

    static morva::datagen::MapFile room()
    {
        // The art gives the room's shape and the put calls below its looks, and nothing ties the
        // two together. They have to agree cell by cell: the 3 at column 11, row 6 is the ramp,
        // the dashes in columns 14 to 17 the plank, and the # in column 20 the brick wall. Moving
        // one means moving the other.
        auto file = morva::datagen::roomWithLayers(24, 8,
                                                   morva::datagen::gridFromArt({
                                                       "........................",
                                                       "........................",
                                                       "........................",
                                                       "..............----......",
                                                       "....................#...",
                                                       "....................#...",
                                                       "...........3........#...",
                                                       "########################",
                                                   }),
                                                   {});
        file.id = 7;
        file.background = u"image/stage/sky.bmp";
        for (auto& layer : file.layers) {
            layer.picture = u"image/stage/tiles.bmp";
            // The sheet has 8 x 2 cells, including the unused ones after the ramp.
            layer.tileCount = 16;
        }
        // Takes the column before the row, while the layer stores rows first. A cell put twice in
        // the same layer keeps the later tile.
        const auto put = [&file](int layer, int column, int row, int tile) {
            file.layers[static_cast<size_t>(layer)].rows[static_cast<size_t>(row)][static_cast<size_t>(column)] =
                morva::datagen::tileSheetValue(tile);
        };
        // Back-back: the house wall; back-front: its windows and the ground.
        for (int column = 2; column < 9; ++column) {
            for (int row = 2; row < 7; ++row) {
                put(3, column, row, BACK_WALL);
            }
        }
        put(4, 3, 3, WINDOW);
        put(4, 6, 3, WINDOW);
        for (int column = 0; column < 24; ++column) {
            put(4, column, 7, GRASS);
        }
        put(4, 11, 6, RAMP);
        for (int column = 14; column < 18; ++column) {
            put(4, column, 3, PLANK);
        }
        for (int row = 4; row < 7; ++row) {
            put(4, 20, row, BRICK);
        }
        // Front-back: a half-transparent fence; front-front: bushes.
        for (int column = 9; column < 14; ++column) {
            put(5, column, 6, FENCE);
        }
        file.layers[5].alpha = 160;
        put(6, 1, 6, BUSH);
        // The fence also covers column 13, but in layer 5, so neither tile replaces the other.
        put(6, 13, 6, BUSH);
        return file;
    }

    // Plays the script for `frames` frames and draws the room's frame.
    const platform::gfx::PixelBuffer& play(int frames)
    {
        // The world, the map and the character are made anew in each call, so a second call starts
        // from the same state. Only the device and the graphics object carry over.
        PictureWorld world(device_.get());
        world.map = std::make_unique<StageMap>(kWidth, kHeight);
        world.map->load(device_.get(), KString(u"data/room.dat"));
        morva::test::TestChara chara;
        chara.owner = &world;
        chara.loadAll();
        chara.x = 40;
        chara.y = 204;
        chara.walkAndJumpAt(40);
        StageMap& room = *world.map;
        for (int i = 0; i < frames; ++i) {
            // The character moves before the camera is set; the other way round, the view would
            // lag one frame behind.
            ObjectSteps::updateChara(chara);
            room.setCamera(chara.x - kWidth / 2, chara.y - kHeight / 2);
            // The position on the screen uses the camera read back from the room, not the one
            // asked for. A character at x 40 asks for 40 - 160 = -120, left of the room's edge,
            // and the drawing has to match whatever the room made of that.
            chara.showX = chara.x - room.getCameraX();
            chara.showY = chara.y - room.getCameraY();
        }
        finalX = chara.x;
        finalY = chara.y;
        cameraX = room.getCameraX();

        EXPECT_TRUE(device_->clear(0xFF000000));
        EXPECT_TRUE(device_->beginScene());
        graphics_->startSprite();
        graphics_->setCenterMode(false);
        // What is drawn later covers what came before, so the character stands between the back
        // layers and the front ones.
        room.drawBack(graphics_.get());
        chara.draw(graphics_.get());
        // The mode is set again after the character is drawn, so the front layers start from the
        // same setting as the back ones.
        graphics_->setCenterMode(false);
        room.drawFront(graphics_.get());
        graphics_->endSprite();
        // The flush comes after the sprites have ended but while the scene is still open, so its
        // output belongs to the frame that is presented.
        graphics_->flushBlendQueue(false);
        graphics_->setCenterMode(false);
        device_->endScene();
        EXPECT_TRUE(device_->present());
        // This refers to the backend's own frame and is not a copy, so it should not be relied on
        // after another call of play().
        return headless().graphicsBackend().lastFrame();
    }

    // Members are destroyed in reverse order, so graphics_, which is given the bare device
    // pointer, goes before the device.
    std::unique_ptr<platform::gfx::Device> device_;
    std::unique_ptr<kolt::dxt::DirectGraphics> graphics_;
    int32_t finalX = 0;
    int32_t finalY = 0;
    int32_t cameraX = 0;
};

TEST_F(DebugRoomFrameTest, TheScriptedWalkDrawsTheReviewedFrame)
{
    const platform::gfx::PixelBuffer& frame = play(100);
    // Guards the scene itself: if the camera had stayed at 0, the picture would not test
    // scrolling.
    EXPECT_GT(cameraX, 0) << "the view followed the character";

    const std::filesystem::path render = std::filesystem::temp_directory_path() / "morva-debug-room.png";
    std::ifstream in(kGolden, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. If the picture
    // cannot be opened, the vector is simply empty.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<platform::gfx::Image> golden = platform::gfx::decodeImage(bytes);
    const bool same = golden && golden->width == frame.width() && golden->height == frame.height() &&
                      golden->pixels == frame.pixels();
    if (!same) {
        // Written to the temporary folder, not the scratch folder, under a fixed name that the
        // next failure overwrites.
        platform::headless::savePng(frame, render.string());
    }
    EXPECT_TRUE(same) << "the render differs from " << kGolden << "; it is in " << render << " (x " << finalX
                      << ", y " << finalY << ", camera " << cameraX << ")";
    EXPECT_EQ(frame.hash(), kGoldenHash) << std::hex << "0x" << frame.hash();
    // The value is kept before the second run, because frame refers to the backend's last frame,
    // which that run draws anew.
    const uint64_t hash = frame.hash();
    EXPECT_EQ(play(100).hash(), hash) << "the same script draws the same frame";
}

}  // namespace
