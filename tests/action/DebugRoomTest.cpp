/*
 * Walks and jumps a scripted character through a small generated room, then draws the room and the
 * character once through the drawing context and checks single pixels of the presented frame.
 * DrawingWorld supplies the character's pictures, and play builds world, character and wall tile
 * afresh on each call. The device and the drawing context stay the same for a whole test, so
 * playing twice also checks that the first run leaves no trace in the second frame.
 */
#include "action/obj/ObjectSteps.h"
#include "action/stage/AsibaCode.h"
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "platform/gfx/Device.h"
#include "tests/action/FakeWorld.h"
#include "tests/action/TestChara.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

using namespace morva::action::obj;
using kolt::dxt::material::Texture;

namespace {

constexpr uint32_t WALL = 0xFF808080;
constexpr uint32_t BODY = 0xFFFF0000;
constexpr uint32_t BLACK = 0xFF000000;

class SolidPicture : public IPicture {
public:
    SolidPicture(platform::gfx::Device* device, int w, int h, uint32_t colour) { texture.create(device, w, h, colour); }
    int32_t getCellWidth() const override { return texture.getCellWidth(); }
    int32_t getCellHeight() const override { return texture.getCellHeight(); }
    int32_t getFrameCount() const override { return texture.getFrameCount(); }
    Texture* getTexture() const override { return &texture; }
    // Mutable because the const getTexture has to hand out a non-const pointer to it.
    mutable Texture texture;
};

// The world of the debug room: every picture a character reads is a red
// block of its body's size.
class DrawingWorld : public morva::test::FakeWorld {
public:
    explicit DrawingWorld(platform::gfx::Device* device) : device_(device) {}
    std::unique_ptr<IPicture> readPicture(const kolt::KString&, int32_t, int32_t, int32_t) override
    {
        // Ignores the path and the sizes asked for, so the base world's reads stay empty and its
        // missing paths are not consulted.
        return std::make_unique<SolidPicture>(device_, 20, 40, BODY);
    }

private:
    platform::gfx::Device* device_;
};

// A generated room, a character walked and jumped by a script, and the frame
// the drawing context makes of them on the headless device.
class DebugRoomTest : public morva::test::HeadlessTest {
protected:
    DebugRoomTest()
    {
        device_ = morva::test::makeDevice(headless().graphicsBackend());
        graphics_ = std::make_unique<kolt::dxt::DirectGraphics>(device_.get());
    }

    // Plays the script for `frames` frames and presents one frame of the room.
    const platform::gfx::PixelBuffer& play(int frames)
    {
        DrawingWorld world(device_.get());
        world.map = morva::test::roomFromArt(
            {"..........", "..........", "..........", "........#.", "........#.", "##########"});
        morva::test::TestChara chara;
        chara.owner = &world;
        chara.loadAll();
        chara.x = 60;
        chara.y = 140;
        chara.walkAndJumpAt(10);
        for (int i = 0; i < frames; ++i) {
            ObjectSteps::updateChara(chara);
            // The tiles below are drawn without a scroll offset, so the character's screen
            // position has to equal its room position.
            chara.showX = chara.x;
            chara.showY = chara.y;
        }
        finalX = chara.x;

        SolidPicture wall(device_.get(), 32, 32, WALL);
        EXPECT_TRUE(device_->clear(BLACK));
        EXPECT_TRUE(device_->beginScene());
        graphics_->startSprite();
        // With centring off, column * 32 and row * 32 are the top left corner of a tile.
        graphics_->setCenterMode(false);
        const auto& room = *world.map;
        for (int32_t row = 0; row < room.getRows(); ++row) {
            for (int32_t column = 0; column < room.getColumns(); ++column) {
                if (room.cell(column, row) == morva::action::stage::ASIBA_SOLID) {
                    graphics_->drawTextureToSprite(&wall.texture, column * 32, row * 32);
                }
            }
        }
        chara.draw(graphics_.get());
        graphics_->endSprite();
        graphics_->flushBlendQueue(false);
        device_->endScene();
        EXPECT_TRUE(device_->present());
        return headless().graphicsBackend().lastFrame();
    }

    // Declared before the drawing context, which was given a raw pointer to it, so that it is
    // destroyed after it.
    std::unique_ptr<platform::gfx::Device> device_;
    std::unique_ptr<kolt::dxt::DirectGraphics> graphics_;
    int32_t finalX = 0;
};

TEST_F(DebugRoomTest, TheCharacterWalksJumpsAndStopsAtTheWall)
{
    const platform::gfx::PixelBuffer& shown = play(120);
    // Column 8 begins at 8 * 32 = 256 and the body is 20 wide, so its centre comes to rest at 246.
    EXPECT_EQ(finalX + 10, 256) << "stopped by the wall in column 8";
    // The floor is row 5 with its top at 160, which a body 40 high touches when its centre is at
    // 140.
    EXPECT_EQ(shown.at(finalX, 140), BODY) << "the character, back on the floor";
    EXPECT_EQ(shown.at(finalX, 170), WALL) << "the floor under it";
    EXPECT_EQ(shown.at(260, 100), WALL) << "the wall";
    EXPECT_EQ(shown.at(60, 140), BLACK) << "where it started";
    // The hash is taken by value before playing again, because shown refers to the backend's last
    // frame.
    const uint64_t hash = shown.hash();
    EXPECT_EQ(play(120).hash(), hash) << "the same script draws the same frame";
}

}  // namespace
