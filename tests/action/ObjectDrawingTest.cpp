/*
 * Draws game objects through DirectGraphics on a headless device and looks at what arrived. An
 * opaque object must reach the backend as a sprite at once, while objects with a blend mode must
 * land in the add or subtract queue. The fixture sets up the device and graphics, and SolidPicture
 * supplies a plain texture whose state can be read after the draw.
 */
#include "action/obj/ActionObject.h"
#include "action/obj/AttackObject.h"
#include "action/obj/ExpandEffect.h"
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "platform/gfx/Device.h"
#include "tests/support/HeadlessDevice.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

using namespace morva::action::obj;
using kolt::dxt::material::Texture;

namespace {

// A picture over a texture the test makes.
class SolidPicture : public IPicture {
public:
    SolidPicture(platform::gfx::Device* device, int w, int h) { texture.create(device, w, h, 0xFFFFFFFF); }
    int32_t getCellWidth() const override { return texture.getCellWidth(); }
    int32_t getCellHeight() const override { return texture.getCellHeight(); }
    int32_t getFrameCount() const override { return texture.getFrameCount(); }
    Texture* getTexture() const override { return &texture; }
    // Mutable because getTexture() is const but hands out a pointer through which drawing changes
    // the alpha and flip.
    mutable Texture texture;
};

class Box : public ActionObject {
public:
    Box() : ActionObject(KIND_ENEMY) {}
    bool update() override { return false; }
};

class ObjectDrawingTest : public morva::test::HeadlessTest {
protected:
    ObjectDrawingTest()
    {
        device_ = morva::test::makeDevice(headless().graphicsBackend());
        graphics_ = std::make_unique<kolt::dxt::DirectGraphics>(device_.get());
    }
    const std::vector<platform::gfx::SpriteDraw>& sprites() { return headless().graphicsBackend().spriteDraws(); }

    // Members are destroyed in reverse order, so graphics_ goes before the device it was built on.
    // Keep this order.
    std::unique_ptr<platform::gfx::Device> device_;
    std::unique_ptr<kolt::dxt::DirectGraphics> graphics_;
};

TEST_F(ObjectDrawingTest, AnObjectDrawsItsCellAtOnceCentredOnItsScreenPoint)
{
    SolidPicture picture(device_.get(), 40, 20);
    Box box;
    box.setTexture(&picture);
    box.showX = 100;
    box.showY = 60;
    box.facingRight = true;
    box.motionFlags = MS_INVINCIBLE;
    graphics_->startSprite();
    EXPECT_TRUE(box.draw(graphics_.get()));
    graphics_->endSprite();
    ASSERT_EQ(sprites().size(), 1U);
    // The top byte of the colour is the alpha, here 150 of 255.
    EXPECT_EQ(sprites()[0].colour >> 24, 150U) << "invincible objects show half see-through";
    EXPECT_TRUE(picture.texture.getFlipX());
    EXPECT_TRUE(graphics_->getCenterMode());
}

TEST_F(ObjectDrawingTest, AttacksAndSparksOfBlendModesAreQueued)
{
    SolidPicture picture(device_.get(), 16, 16);
    AttackObject attack(KIND_PLAYER_ATTACK);
    attack.setTexture(&picture);
    attack.drawMode = DRAW_ADD;
    EXPECT_TRUE(attack.draw(graphics_.get()));
    ExpandEffect spark(DRAW_SUBTRACT, 15, 2.0F, 1.0F);
    spark.setTexture(&picture);
    spark.tick();
    spark.draw(graphics_.get());
    EXPECT_EQ(graphics_->getBlendList().size(), 1U);
    EXPECT_EQ(graphics_->getSubtractList().size(), 1U);
    // The spark was made with a length of 15 and has ticked once: 255 * 14 / 15 = 238.
    EXPECT_EQ(picture.texture.getAlpha(), 238) << "the spark's fade reached the texture";
    // Flushed while picture still exists; it is a local and is destroyed before graphics_, which
    // belongs to the fixture.
    graphics_->flushBlendQueue(true);
}

}  // namespace
