/*
 * Checks DirectGraphics through the draw logs and back buffer pixels of a headless device. Sprites
 * are drawn at once inside a startSprite() and endSprite() pass, or queued and drawn by
 * flushSpriteQueue() in a pass of its own. Blended quads wait in two lists until
 * flushBlendQueue(), which draws the subtracted ones last or discards both lists. Queued commands
 * carry the texture state and centre mode of their moment, and flushing writes these back to the
 * shared objects. Surface copies and TextureState, a separate view of a shared texture, are
 * covered at the end.
 */
#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/TextureState.h"
#include "classlib/dxt/material/SpriteNotBeginException.h"
#include "classlib/dxt/material/Surface.h"
#include "classlib/dxt/material/Texture.h"
#include "classlib/excp/NullPointerException.h"
#include "tests/dxt/TextureFixture.h"
#include "tests/support/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using kolt::dxt::BlendCommand;
using kolt::dxt::DirectGraphics;
using kolt::dxt::TextureState;
using kolt::dxt::material::Texture;
using platform::gfx::GfxCall;
using platform::gfx::Image;
using platform::gfx::Pipeline;
using platform::gfx::SpriteDraw;

namespace {

// Radians per degree. The angle tests compare floats exactly, so the factor has to stay a float of
// this precision.
constexpr float kDegree = 0.017453292f;

class DrawingContext : public morva::test::TextureFixture {
protected:
    DrawingContext() : graphics(device()) {}

    // Both accessors return references to the backend's own logs. Flushing appends to them, so
    // after a second flush the new quad is at index 1, not 0.
    const std::vector<SpriteDraw>& sprites() { return backend().spriteDraws(); }
    const std::vector<platform::gfx::QuadDraw>& quads() { return backend().quadDraws(); }

    // A solid texture of one colour, named by it in the draw log.
    std::unique_ptr<Texture> solid(int w, int h, uint32_t colour)
    {
        auto t = std::make_unique<Texture>();
        t->create(device(), w, h, colour);
        return t;
    }
    // A sheet of cells whose every pixel differs.
    std::unique_ptr<Texture> sheet(int w, int h, int cellW, int cellH)
    {
        writePicture("sheet.kte", morva::test::gradient(w, h));
        auto t = std::make_unique<Texture>();
        // The cell size decides the number of frames: a 64 by 32 sheet in cells of 32 by 32 has
        // two, the second starting at x = 32.
        t->readCells(u"sheet.kte", device(), cellW, cellH);
        return t;
    }

    DirectGraphics graphics;
};

TEST_F(DrawingContext, TakesTheBackBufferSizeAndNoBoxes)
{
    EXPECT_EQ(graphics.getBackBufferWidth(), 800);
    EXPECT_EQ(graphics.getBackBufferHeight(), 600);
    EXPECT_EQ(graphics.getFont().getHeight(), 23);
    EXPECT_EQ(graphics.getFont().getFace(), kolt::KString(u"default"));
    EXPECT_FALSE(graphics.isSpriteBegun());
    // Construction reports errors through message boxes if at all, so an empty record means it
    // went without one.
    EXPECT_TRUE(headless().boxRecorder().records().empty());
}

struct AngleCase {
    int angle;
    // The expected turn in whole degrees before the conversion to radians; it may exceed 360.
    int degreesPassed;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which the fixture
// already has.
class SpriteAngles : public DrawingContext, public ::testing::WithParamInterface<AngleCase> {};

// The sprite turns by 360 - angle (C's % keeps the sign), in radians.
TEST_P(SpriteAngles, PassThreeSixtyLessTheAngle)
{
    auto t = solid(8, 8, 0xFFFFFFFF);
    graphics.startSprite();
    graphics.drawTextureToSprite(t.get(), 10, 10, 1.0f, GetParam().angle);
    graphics.endSprite();
    ASSERT_EQ(sprites().size(), 1u);
    EXPECT_EQ(sprites()[0].transform.rotation, static_cast<float>(GetParam().degreesPassed) * kDegree);
}

// 450 % 360 is 90, which leaves 270, while -30 keeps its sign and gives 360 + 30 = 390. Angle 0 is
// passed as 360 and not reduced to 0, which matters because the comparison is exact.
INSTANTIATE_TEST_SUITE_P(Angles, SpriteAngles,
                         ::testing::Values(AngleCase{90, 270}, AngleCase{0, 360}, AngleCase{-90, 450},
                                           AngleCase{-30, 390}, AngleCase{450, 270}),
                         morva::test::RowName());

TEST_F(DrawingContext, AFlipIsANegativeScaleShiftedByTheUnscaledCell)
{
    auto t = solid(64, 32, 0xFFFFFFFF);
    t->setFlip(true, false);
    graphics.startSprite();
    graphics.drawTextureToSprite(t.get(), 100, 50, 2.0f);
    graphics.endSprite();
    ASSERT_EQ(sprites().size(), 1u);
    const auto& d = sprites()[0];
    // Mirroring draws leftwards from the translation, so the sprite is moved right by the cell
    // width: 100 + 64 = 164. The shift ignores the scale of 2. Only x is flipped, so y keeps its
    // position and a positive scale.
    EXPECT_EQ(d.transform.translateX, 164.0f);
    EXPECT_EQ(d.transform.scaleX, -2.0f);
    EXPECT_EQ(d.transform.translateY, 50.0f);
    EXPECT_EQ(d.transform.scaleY, 2.0f);
    EXPECT_EQ(d.transform.centreX, 0.0f);
    EXPECT_EQ(d.texture, "colour ffffffff");
    EXPECT_EQ(d.source.right, 64);
}

TEST_F(DrawingContext, CentreModePutsTheCellPointOnThePosition)
{
    auto t = solid(64, 32, 0xFFFFFFFF);
    t->setFlip(true, false);
    graphics.setCenterMode(true);
    graphics.startSprite();
    graphics.drawTextureToSprite(30, t.get(), 100, 50, 2.0f, 3.0f, 32, 16, 0xFFFFFFFF);
    graphics.endSprite();
    const auto& d = sprites().at(0);
    // The centre is the cell point times the signed scale: 32 * -2 = -64 and 16 * 3 = 48. The
    // translation is the position less that centre, 100 + 64 = 164 and 50 - 48 = 2, so the cell
    // point lands on (100, 50).
    EXPECT_EQ(d.transform.centreX, -64.0f);
    EXPECT_EQ(d.transform.centreY, 48.0f);
    EXPECT_EQ(d.transform.translateX, 164.0f);
    EXPECT_EQ(d.transform.translateY, 2.0f);
}

TEST_F(DrawingContext, ATexturesAlphaReplacesTheColoursAlpha)
{
    auto t = solid(4, 4, 0xFFFFFFFF);
    t->setAlpha(0x40);
    graphics.startSprite();
    graphics.drawTextureToSprite(0, t.get(), 0, 0, 1, 1, 0, 0, 0xFF102030);
    // At 255 the texture's alpha leaves the colour alone, so 0x80 survives in the second draw. In
    // the first, 0x40 replaces 0xFF instead of being multiplied with it.
    t->setAlpha(255);
    graphics.drawTextureToSprite(0, t.get(), 0, 0, 1, 1, 0, 0, 0x80102030);
    graphics.endSprite();
    EXPECT_EQ(sprites().at(0).colour, 0x40102030u);
    EXPECT_EQ(sprites().at(1).colour, 0x80102030u);
}

TEST_F(DrawingContext, DrawingOutsideAPassOrWithoutATextureRaises)
{
    auto t = solid(4, 4, 0xFFFFFFFF);
    // The texture is valid here, so the exception can only be about the pass that was not started.
    EXPECT_THROW(graphics.drawTextureToSprite(t.get(), 0, 0), kolt::dxt::material::SpriteNotBeginException);
    graphics.startSprite();
    try {
        graphics.drawTextureToSprite(nullptr, 0, 0);
        FAIL();
    } catch (const kolt::excp::NullPointerException& e) {
        EXPECT_EQ(e.getMessage(),
                  kolt::KString(u"DirectGraphics::drawTextureToSprite()###テクスチャが指定されていません(NULL指定)。"));
    }
    // The exception leaves the pass open, so it still has to be ended by hand.
    graphics.endSprite();
    EXPECT_FALSE(graphics.isSpriteBegun());
}

TEST_F(DrawingContext, AFailedSpriteShowsABoxAndAQueueThenRaises)
{
    expectBox(u"DirectGraphics::startSprite()");
    auto t = solid(4, 4, 0xFFFFFFFF);
    // Makes the next sprite creation fail. startSprite() does not throw then: it shows a box and
    // leaves no pass open, and the error is raised at the first draw.
    backend().failNext(GfxCall::CreateSprite);
    graphics.startSprite();
    EXPECT_FALSE(graphics.isSpriteBegun());
    const auto boxes = headless().boxRecorder().records();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].request.caption, u"DirectGraphics::startSprite()");
    EXPECT_EQ(boxes[0].request.text, u"スプライト作成失敗。");
    EXPECT_THROW(graphics.drawTextureToSprite(t.get(), 0, 0), kolt::dxt::material::SpriteNotBeginException);

    graphics.flushSpriteQueue();  // an empty queue draws nothing, so nothing raises
    // Armed again for the pass that the flush opens itself. Queuing only stores a command, so
    // drawTextureAt() succeeds and the exception comes from flushSpriteQueue().
    backend().failNext(GfxCall::CreateSprite);
    graphics.drawTextureAt(t.get(), 0, 0);
    try {
        graphics.flushSpriteQueue();
        FAIL();
    } catch (const kolt::dxt::material::SpriteNotBeginException& e) {
        EXPECT_EQ(e.getMessage(),
                  kolt::KString(u"SpriteNotBeginException::Spriteが作成、またはBegin()呼び出しがされていません。"));
    }
    EXPECT_TRUE(sprites().empty());
}

TEST_F(DrawingContext, TheSpriteQueueDrawsInOrderInAPassOfItsOwn)
{
    auto a = solid(4, 4, 0xFF0000FF), b = solid(8, 8, 0xFF00FF00), c = solid(2, 2, 0xFFFF0000);
    graphics.drawTextureAt(a.get(), 1, 2);
    graphics.drawTextureScaled(b.get(), 3, 4, 2.0f, 0.5f);
    graphics.drawTexture(c.get(), 5, 6, 1.5f, 90);
    // Nothing reaches the log before the flush.
    EXPECT_TRUE(sprites().empty());
    graphics.flushSpriteQueue();
    ASSERT_EQ(sprites().size(), 3u);
    EXPECT_EQ(sprites()[0].texture, "colour ff0000ff");
    EXPECT_EQ(sprites()[1].texture, "colour ff00ff00");
    EXPECT_EQ(sprites()[1].transform.scaleY, 0.5f);
    EXPECT_EQ(sprites()[2].texture, "colour ffff0000");
    // Queued sprites follow the same angle rule as direct ones: 360 - 90 = 270.
    EXPECT_EQ(sprites()[2].transform.rotation, 270 * kDegree);
    EXPECT_TRUE(graphics.getSpriteQueue().empty());
    EXPECT_FALSE(graphics.isSpriteBegun());
    // A flushed queue is empty, so a second flush must not repeat the three sprites.
    graphics.flushSpriteQueue();
    EXPECT_EQ(sprites().size(), 3u);
}

// Each command carries the texture's state and the centre mode of its
// moment; the texture ends with the last one's.
TEST_F(DrawingContext, ATextureQueuedTwiceDrawsEachQueuedFrame)
{
    auto t = sheet(64, 32, 32, 32);
    graphics.drawTextureAt(t.get(), 0, 0);
    t->advanceFrame(1);
    t->setFlip(true, false);
    graphics.setCenterMode(true);
    graphics.drawTextureAt(t.get(), 0, 0);
    // Centre mode, frame and flip are put back before the flush, so the second sprite can come out
    // right only from the state stored in its command.
    graphics.setCenterMode(false);
    t->advanceFrame(-1);
    t->setFlip(false, false);
    graphics.flushSpriteQueue();
    ASSERT_EQ(sprites().size(), 2u);
    EXPECT_EQ(sprites()[0].source.left, 0);
    EXPECT_EQ(sprites()[0].transform.scaleX, 1.0f);
    EXPECT_EQ(sprites()[1].source.left, 32);
    EXPECT_EQ(sprites()[1].transform.scaleX, -1.0f);
    EXPECT_EQ(sprites()[1].transform.centreX, -16.0f);  // centre mode, mirrored
    // The flush applied the second command's state last, and it stays: frame 1, flipped, centre
    // mode on, despite the resets above. Code that goes on using the texture after a flush has to
    // set its state again.
    EXPECT_EQ(t->getFrameIndex(), 1);
    EXPECT_TRUE(t->getFlipX());
    EXPECT_TRUE(graphics.getCenterMode());
}

TEST_F(DrawingContext, SubtractedQuadsComeAfterEveryOtherMode)
{
    auto sub = solid(4, 4, 0xFF101010), add = solid(4, 4, 0xFF202020), other = solid(4, 4, 0xFF303030),
         alpha = solid(4, 4, 0xFF404040);
    // Queued first but drawn last, because subtracted quads go into a list of their own that is
    // flushed after the other.
    graphics.drawBlendTexture(sub.get(), kolt::dxt::DRAW_SUBTRACT, 10.0f, 10.0f);
    graphics.drawBlendTexture(add.get(), 0, 20.0f, 10.0f);
    // A mode number that is not known is drawn with the opaque pipeline and waits in the ordinary
    // list.
    graphics.drawBlendTexture(other.get(), 12345, 0, 30.0f, 10.0f, 1.0f, 1.0f);
    graphics.drawBlendTexture(alpha.get(), kolt::dxt::DRAW_ALPHA_POINT, 45, 40.0f, 10.0f, 2.0f);
    EXPECT_EQ(graphics.getBlendList().size(), 3u);
    EXPECT_EQ(graphics.getSubtractList().size(), 1u);
    graphics.flushBlendQueue(false);
    ASSERT_EQ(quads().size(), 4u);
    EXPECT_EQ(quads()[0].pipeline, Pipeline::Add);
    EXPECT_EQ(quads()[1].pipeline, Pipeline::Opaque);
    EXPECT_EQ(quads()[2].pipeline, Pipeline::AlphaPoint);
    EXPECT_EQ(quads()[3].pipeline, Pipeline::Subtract);
    EXPECT_EQ(quads()[3].texture, "colour ff101010");
    EXPECT_TRUE(graphics.getBlendList().empty());
    EXPECT_TRUE(graphics.getSubtractList().empty());
}

// Every mode is a whole pipeline: an added quad after a subtracted one adds
// (the device's blend operation would otherwise stay reverse-subtract).
TEST_F(DrawingContext, NoModeLeavesItsSettingsToTheNext)
{
    auto grey = solid(4, 4, 0xFF404040);
    // A reference to the live pixels, so the checks after the flushes see what was drawn.
    auto& back = device()->backBufferPixels();
    platform::gfx::Rasterizer::clear(back, 0xFF808080);
    graphics.drawBlendTexture(grey.get(), kolt::dxt::DRAW_SUBTRACT, 10.0f, 10.0f);
    graphics.flushBlendQueue(false);
    // Queued after the subtracting flush, so a blend setting left behind by it would show in these
    // two quads.
    graphics.drawBlendTexture(grey.get(), kolt::dxt::DRAW_ADD, 30.0f, 10.0f);
    graphics.drawBlendTexture(grey.get(), kolt::dxt::DRAW_ALPHA, 50.0f, 10.0f);
    graphics.flushBlendQueue(false);
    EXPECT_EQ(back.at(12, 12), platform::gfx::Rasterizer::blendPixel(Pipeline::Subtract, 0xFF808080, 0xFF404040,
                                                                     0xFFFFFFFF));
    // Added per channel, 0x80 + 0x40 = 0xC0. In alpha mode the fully opaque texel replaces the
    // background, which leaves 0x40.
    EXPECT_EQ(back.at(32, 12), 0xFFC0C0C0u);
    EXPECT_EQ(back.at(52, 12), 0xFF404040u);
}

TEST_F(DrawingContext, DiscardingDrawsNothingAndEmptiesBothLists)
{
    auto t = solid(4, 4, 0xFFFFFFFF);
    graphics.drawBlendTexture(t.get(), kolt::dxt::DRAW_ADD, 1.0f, 1.0f);
    graphics.drawBlendTexture(t.get(), kolt::dxt::DRAW_SUBTRACT, 1.0f, 1.0f);
    // True discards the queued quads; false, as in the other tests, draws them.
    graphics.flushBlendQueue(true);
    EXPECT_TRUE(quads().empty());
    EXPECT_TRUE(graphics.getBlendList().empty());
    EXPECT_TRUE(graphics.getSubtractList().empty());
}

TEST_F(DrawingContext, ATextureOfAlphaZeroQueuesNothing)
{
    auto t = solid(4, 4, 0xFFFFFFFF);
    t->setAlpha(0);
    // Alpha is checked when a quad is queued, so an invisible texture never enters either list.
    graphics.drawBlendTexture(t.get(), 0, 5.0f, 5.0f);
    graphics.drawBlendTexture(t.get(), kolt::dxt::DRAW_SUBTRACT, 0, 5.0f, 5.0f, 1.0f);
    EXPECT_TRUE(graphics.getBlendList().empty());
    EXPECT_TRUE(graphics.getSubtractList().empty());
}

// The quad's corners come from the texture's own placement, the angle by
// the degree tables (clockwise on screen), alpha into the diffuse colour.
TEST_F(DrawingContext, AQuadIsPlacedByTheTextureWithItsQueuedState)
{
    auto t = solid(64, 32, 0xFFFFFFFF);
    t->setAlpha(0x80);
    graphics.setCenterMode(true);
    graphics.drawBlendTexture(t.get(), kolt::dxt::DRAW_ADD, 0, 100.0f, 100.0f, 1.0f, 1.0f);
    // Centre mode and alpha are changed after queuing. The quad must still be drawn centred with
    // alpha 0x80, and both settings come back with the flush.
    graphics.setCenterMode(false);
    t->setAlpha(255);
    graphics.flushBlendQueue(false);
    const auto& v = quads().at(0).vertices;
    // The corners of a 64 by 32 cell run from 1 to 64 and from 1 to 32. Centred on 100 this gives
    // 100 - 32 + 1 = 69 to 100 + 32 = 132 across, and 100 - 16 + 1 = 85 to 100 + 16 = 116 down.
    EXPECT_EQ(v[0].x, 69.0f);
    EXPECT_EQ(v[0].y, 85.0f);
    EXPECT_EQ(v[3].x, 132.0f);
    EXPECT_EQ(v[3].y, 116.0f);
    EXPECT_EQ(v[0].diffuse >> 24, 0x80u);
    EXPECT_EQ(t->getAlpha(), 0x80);
    EXPECT_TRUE(graphics.getCenterMode());

    BlendCommand turned;
    turned.texture = t.get();
    turned.x = 50;
    turned.y = 50;
    // Sine 1 and cosine 0 are a quarter turn, given directly instead of through an angle.
    // addBlendCommand() also sorts by mode, so this command goes into the subtract list.
    turned.sine = 1;
    turned.cosine = 0;
    turned.drawMode = kolt::dxt::DRAW_SUBTRACT;
    graphics.addBlendCommand(turned);
    EXPECT_EQ(graphics.getSubtractList().size(), 1u);
    graphics.flushBlendQueue(false);
    const auto& w = quads().at(1).vertices;
    // With y pointing down, (64, 1) turns to (64 * 0 - 1 * 1, 64 * 1 + 1 * 0) = (-1, 64); adding
    // the position (50, 50) gives (49, 114).
    EXPECT_NEAR(w[1].x, 49.0f, 1e-4);  // the top-right corner (64, 1) turned a quarter clockwise
    EXPECT_NEAR(w[1].y, 114.0f, 1e-4);
}

TEST_F(DrawingContext, SurfacesAreCopiedFromTheirRectangles)
{
    // Taller than the 600 rows of the back buffer, so a window can start further down and still be
    // filled.
    writePng("tall.png", Image(800, 1100, 0xFF123456));
    kolt::dxt::material::Surface surface;
    ASSERT_TRUE(surface.read(u"tall.png", device()));
    // Drops what reading the surface logged, leaving the copies below.
    headless().log().clear();
    graphics.drawSurface(&surface);
    graphics.drawSurfaceWindow(&surface, 250);
    graphics.drawSurfacePart(&surface, 10, 300, 40);
    const auto copies = headless().log().matching("device copyRects");
    ASSERT_EQ(copies.size(), 3u);
    // Rectangles are left, top, right, bottom. The window takes 600 rows from 250 on, ending at
    // 850; the part takes 40 rows from 10 on, ending at 50, and 300 columns. Each copy lands at
    // the top left of the back buffer.
    EXPECT_EQ(copies[0], "device copyRects 0,0,800,1100 to 0,0");
    EXPECT_EQ(copies[1], "device copyRects 0,250,800,850 to 0,0");
    EXPECT_EQ(copies[2], "device copyRects 0,10,300,50 to 0,0");
    EXPECT_EQ(device()->backBufferPixels().at(799, 599), 0xFF123456u);
}

// A rotation in centre mode turns about the named cell point, which lands
// on the position; a positive angle turns the sprite counter-clockwise.
TEST_F(DrawingContext, CentreModeTurnsAboutTheCellPoint)
{
    auto t = sheet(4, 4, 4, 4);
    Image texels = pixelsOf(*t->getTexture());
    platform::gfx::Rasterizer::clear(device()->backBufferPixels(), 0xFF000000);
    graphics.setCenterMode(true);
    graphics.startSprite();
    graphics.drawTextureToSprite(90, t.get(), 20, 20, 1, 1, 2, 2, 0xFFFFFFFF);
    graphics.endSprite();
    const auto& back = device()->backBufferPixels();
    // The expected pixel is the texel blended over the cleared black by the sprite pipeline, so
    // texels that are not opaque compare correctly too.
    const auto seen = [&](int x, int y) {
        return platform::gfx::Rasterizer::blendPixel(Pipeline::Sprite, 0xFF000000, texels.at(x, y), 0xFFFFFFFF);
    };
    // The cell covers 18 to 21 both ways, as its point (2, 2) lies on (20, 20). After the turn
    // texel (x, y) is seen at (18 + y, 21 - x): (3, 0) at (18, 18) and (2, 1) at (19, 19). Column
    // 22 is just outside and stays black.
    EXPECT_EQ(back.at(18, 18), seen(3, 0));  // the top-right corner turned to the top-left
    EXPECT_EQ(back.at(18, 21), seen(0, 0));
    EXPECT_EQ(back.at(21, 21), seen(0, 3));
    EXPECT_EQ(back.at(19, 19), seen(2, 1));
    EXPECT_EQ(back.at(22, 20), 0xFF000000u);
}

TEST_F(DrawingContext, TextureStateKeepsOneObjectsViewOfASharedTexture)
{
    auto t = sheet(96, 32, 32, 32);
    TextureState state;
    state.capture(t.get());
    state.setFlipX(true);
    state.setAlpha(300);
    EXPECT_EQ(state.getAlpha(), 255);
    state.setAlpha(-4);
    EXPECT_EQ(state.getAlpha(), 0);
    state.setAlpha(90);
    // The sheet has three frames. From 0, two steps reach frame 2 without wrapping; one more wraps
    // to 0 and returns true.
    EXPECT_FALSE(state.advance(2));
    EXPECT_TRUE(state.advance(1));
    EXPECT_EQ(state.getFrame(), 0);
    EXPECT_FALSE(state.advance(1));
    // apply() writes the stored flip, alpha and frame into the shared texture and returns it, so
    // it has to be called before drawing with this view.
    EXPECT_EQ(state.apply(), t.get());
    EXPECT_TRUE(t->getFlipX());
    EXPECT_EQ(t->getAlpha(), 90);
    EXPECT_EQ(t->getFrameIndex(), 1);
    // Going back does not wrap: three steps back from frame 1 stop at 0, and the answer is false.
    EXPECT_FALSE(state.advance(-3));
    EXPECT_EQ(state.getFrame(), 0);
    // After release() the state holds no texture, so apply() has nothing to write to and returns
    // null. The texture itself stays with its unique_ptr.
    state.release();
    EXPECT_EQ(state.apply(), nullptr);

    TextureState owner;
    // Ownership is switched on before the capture, since the raw pointer handed over next has no
    // other owner.
    owner.init(true);
    owner.capture(new Texture());  // owned: released with the state
    EXPECT_TRUE(owner.getOwnsTexture());
}

}  // namespace
