/*
 * Shows an amount left as a horizontal bar by stretching a one-pixel texture, so the picture
 * itself never changes, just its drawn length and colour. createTextures has to run before
 * drawRest can show anything, since until then textureFor returns null and draw leaves at once.
 */
#include "player/hud/WaterGaugeDisplay.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"

namespace morva::action::cmp::gauge {

using kolt::dxt::material::Texture;

WaterGaugeDisplay::WaterGaugeDisplay(int maximum, int lowThreshold) : maximum_(maximum), lowThreshold_(lowThreshold)
{
}

WaterGaugeDisplay::~WaterGaugeDisplay() = default;

void WaterGaugeDisplay::createTextures(platform::gfx::Device* device)
{
    normalTexture_.reset();
    lowTexture_.reset();
    auto normal = std::make_unique<Texture>();
    normal->create(device, 1, 1, NORMAL_COLOUR);
    auto low = std::make_unique<Texture>();
    low->create(device, 1, 1, LOW_COLOUR);
    normalTexture_ = std::move(normal);
    lowTexture_ = std::move(low);
}

Texture* WaterGaugeDisplay::textureFor(int rest) const
{
    return rest > lowThreshold_ ? normalTexture_.get() : lowTexture_.get();
}

void WaterGaugeDisplay::draw(Texture* texture, kolt::dxt::DirectGraphics* graphics, int x, int y, int rest)
{
    if (texture == nullptr || maximum_ <= 0) {
        return;
    }
    texture->setAlpha(255);
    // The casts keep this from being an integer division, which would give 0 for every partly
    // empty bar. With a maximum of 400, rest 200 gives 0.5 * 64 = 32. rest is not clamped, so 500
    // would draw 80.
    const float length = static_cast<float>(rest) / static_cast<float>(maximum_) * FULL_LENGTH;
    graphics->drawTextureToSprite(0, texture, x, y, length, 2.0f, texture->getWidth() / 2, texture->getHeight() / 2,
                                  0xFFFFFFFFu);
}

void WaterGaugeDisplay::drawRest(kolt::dxt::DirectGraphics* graphics, int x, int y, int rest)
{
    draw(textureFor(rest), graphics, x, y, rest);
}

}  // namespace morva::action::cmp::gauge
