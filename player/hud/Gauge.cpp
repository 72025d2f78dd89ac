/*
 * Keeps a bar's pixel length in step with the meter's value and draws it by stretching a narrow
 * texture. Changes go from setValue into decrease or increase, where a subclass can add its own
 * reaction, and both refresh shownValue_ and width_ from the meter. The drawing methods meet in
 * drawLength, which skips a hidden bar or a null texture.
 */
#include "player/hud/Gauge.h"

#include "classlib/dxt/DirectGraphics.h"
#include "classlib/dxt/material/Texture.h"
#include "player/hud/CentreMode.h"

namespace morva::action::cmp::gauge {

using kolt::dxt::DirectGraphics;
using kolt::dxt::material::Texture;

Gauge::Gauge(int maximum, int initial) : MeterComponent(maximum, initial)
{
    shownValue_ = initial;
    // Pixels per unit: a 138-pixel bar with a maximum of 1000 gets 0.138, so a value of 500 is 69
    // pixels long.
    scale_ = static_cast<float>(barWidth_) / static_cast<float>(maximum);
    width_ = scale_ * static_cast<float>(initial);
}

Gauge::~Gauge() = default;

// An equal value does nothing, so feeding the same number every frame does not restart a
// subclass's animation.
void Gauge::setValue(int v)
{
    if (v < shownValue_) {
        decrease(shownValue_ - v);
    } else if (v > shownValue_) {
        increase(v - shownValue_);
    }
}

void Gauge::decrease(int n)
{
    MeterComponent::decrease(n);
    shownValue_ = getValue();
    width_ = scale_ * static_cast<float>(getValue());
}

void Gauge::increase(int n)
{
    MeterComponent::increase(n);
    shownValue_ = getValue();
    width_ = scale_ * static_cast<float>(getValue());
}

void Gauge::drawBar(DirectGraphics* graphics, Texture* texture)
{
    drawLength(graphics, texture != nullptr ? texture : barTexture_.get(), width_, true);
}

void Gauge::drawBarSprite(DirectGraphics* graphics, Texture* texture)
{
    drawLength(graphics, texture != nullptr ? texture : barTexture_.get(), width_, false);
}

void Gauge::createTexture(platform::gfx::Device* device, uint32_t colour)
{
    // The old texture is released first; if making the new one throws, the gauge is left without a
    // texture.
    barTexture_.reset();
    barTexture_ = makeBarTexture(device, colour);
    ownsTexture_ = 1;
}

float Gauge::widthOf(int v) const
{
    return scale_ * static_cast<float>(v < 0 ? getValue() : v);
}

std::unique_ptr<Texture> Gauge::makeBarTexture(platform::gfx::Device* device, uint32_t colour)
{
    auto texture = std::make_unique<Texture>();
    texture->create(device, 1, BAR_HEIGHT, colour);
    return texture;
}

void Gauge::drawLength(DirectGraphics* graphics, Texture* texture, float length, bool queued) const
{
    // A gauge whose colour was never made has nothing to draw.
    if (visible_ == 0 || texture == nullptr) {
        return;
    }
    const CentreMode off(graphics, false);
    // The gauge's own texture is one pixel wide, so this scale is the length in pixels; a negative
    // one flips the bar.
    const float scaleX = mirrored_ != 0 ? -length : length;
    const int cx = texture->getWidth() / 2;
    const int cy = texture->getHeight() / 2;
    if (queued) {
        graphics->drawTexture(texture, x_, y_, scaleX, 1.0f, 0, cx, cy, 0xFFFFFFFFu);
    } else {
        graphics->drawTextureToSprite(0, texture, x_, y_, scaleX, 1.0f, cx, cy, 0xFFFFFFFFu);
    }
}

}  // namespace morva::action::cmp::gauge
