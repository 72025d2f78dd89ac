/*
 * Adds a second bar behind the main one, drawn at the same place with its own texture and length.
 * This class leaves trailWidth_ at zero; a subclass such as LifeGauge sets it.
 */
#include "player/hud/TwinGauge.h"

#include "classlib/dxt/material/Texture.h"

namespace morva::action::cmp::gauge {

TwinGauge::TwinGauge(int maximum, int initial) : Gauge(maximum, initial) {}

TwinGauge::~TwinGauge() = default;

void TwinGauge::draw(kolt::dxt::DirectGraphics* graphics)
{
    drawBoth(graphics, true);
}

void TwinGauge::drawSprite(kolt::dxt::DirectGraphics* graphics)
{
    drawBoth(graphics, false);
}

void TwinGauge::createTrailTexture(platform::gfx::Device* device, uint32_t colour)
{
    trailTexture_.reset();
    trailTexture_ = makeBarTexture(device, colour);
    ownsTrailTexture_ = 1;
}

void TwinGauge::drawBoth(kolt::dxt::DirectGraphics* graphics, bool queued) const
{
    // Drawn first, so it shows only where it is longer than the main bar.
    drawLength(graphics, trailTexture_.get(), trailWidth_, queued);
    drawLength(graphics, barTexture_.get(), width_, queued);
}

}  // namespace morva::action::cmp::gauge
