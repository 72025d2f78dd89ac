/*
 * Forwards the engine's drawing calls to the drawing context: both picture methods end in draw(),
 * which unwraps the texture and picks the sprite call that fits the mode.
 */
#include "adventure/GraphicsCanvas.h"

#include "adventure/TexturePicture.h"
#include "classlib/dxt/DirectGraphics.h"

namespace kado::adv {

namespace {

// A null picture and one of another class both give null, as dynamic_cast does, and draw() then
// skips them.
kolt::dxt::material::Texture* textureOf(Picture* picture)
{
    auto* texture = dynamic_cast<TexturePicture*>(picture);
    return texture != nullptr ? texture->getTexture() : nullptr;
}

}  // namespace

void GraphicsCanvas::draw(Picture* picture, int x, int y, float scaleX, float scaleY, bool centred, uint32_t argb)
{
    kolt::dxt::material::Texture* texture = textureOf(picture);
    if (texture == nullptr) {
        return;
    }
    // Integer halves: a 33x20 cell gets the centre (16, 10), while stretched pictures keep (0, 0).
    const int centerX = centred ? texture->getCellWidth() / 2 : 0;
    const int centerY = centred ? texture->getCellHeight() / 2 : 0;
    if (mode_ == Mode::InSpritePass) {
        graphics_.drawTextureToSprite(0, texture, x, y, scaleX, scaleY, centerX, centerY, argb);
    } else {
        graphics_.drawTexture(texture, x, y, scaleX, scaleY, 0, centerX, centerY, argb);
    }
}

void GraphicsCanvas::drawPicture(Picture* picture, int x, int y, uint32_t argb)
{
    draw(picture, x, y, 1.0f, 1.0f, true, argb);
}

void GraphicsCanvas::drawScaled(Picture* picture, int x, int y, float scaleX, float scaleY, uint32_t argb)
{
    draw(picture, x, y, scaleX, scaleY, false, argb);
}

void GraphicsCanvas::setCenterMode(bool on) { graphics_.setCenterMode(on); }

void GraphicsCanvas::flushSpriteQueue() { graphics_.flushSpriteQueue(); }

}  // namespace kado::adv
