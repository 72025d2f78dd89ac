#include "adventure/GraphicsCanvas.h"

#include "adventure/TexturePicture.h"
#include "classlib/dxt/DirectGraphics.h"

namespace kado::adv {

namespace {

kolt::dxt::material::Texture* textureOf(Picture* picture)
{
    auto* texture = dynamic_cast<TexturePicture*>(picture);
    return texture != nullptr ? texture->getTexture() : nullptr;
}

}  // namespace

void GraphicsCanvas::drawPicture(Picture* picture, int x, int y, uint32_t argb)
{
    if (kolt::dxt::material::Texture* texture = textureOf(picture)) {
        graphics_.drawTexture(texture, x, y, 1.0f, 1.0f, 0, texture->getCellWidth() / 2, texture->getCellHeight() / 2,
                              argb);
    }
}

void GraphicsCanvas::drawScaled(Picture* picture, int x, int y, float scaleX, float scaleY, uint32_t argb)
{
    if (kolt::dxt::material::Texture* texture = textureOf(picture)) {
        graphics_.drawTexture(texture, x, y, scaleX, scaleY, 0, 0, 0, argb);
    }
}

void GraphicsCanvas::setCenterMode(bool on) { graphics_.setCenterMode(on); }

void GraphicsCanvas::flushSpriteQueue() { graphics_.flushSpriteQueue(); }

}  // namespace kado::adv
